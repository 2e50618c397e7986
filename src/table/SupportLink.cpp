/*
 * Opens the support address in the browser, with a notice as the fallback. A refusal at once is
 * handled in Open, a later one by Update's polling, and both end in ShowAddress.
 */
#include "table/SupportLink.h"

#include "core/TransformUtils.h"
#include "platform/Label.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"

namespace eggspin {

void SupportLink::Open() {
    if (!Services::Url().Open(url)) ShowAddress();
}

void SupportLink::Update() {
    if (Services::Url().FailedLater()) ShowAddress();
}

void SupportLink::ShowAddress() {
    Services::Log().Warning("Support: no browser could be opened; showing the address " + url);
    SetText(TransformUtils::GetChild<Label>(notice, "Address"), url);
    Show(notice);
}

void SupportLink::CloseNotice() { Hide(notice); }

}  // namespace eggspin
