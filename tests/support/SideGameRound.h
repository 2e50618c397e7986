#pragma once
// One side-game table played through the whole game: the real scene,
// controller and ball waves, with the table found once the controller's
// start-up has run.
#include <gtest/gtest.h>

#include <string>

#include "support/TestWorld.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin::test {

template <class TableT>
class SideGameRound : public ::testing::Test {
protected:
    using FindTable = TableT* (*)(GeneralGameUIManager&);

    // `name` is the table's object below the side-game grid; `find` picks it out of the controller.
    SideGameRound(const char* name, FindTable find) : name_(name), find_(find) {}

    void SetUp() override {
        t.Frame();  // the controller's start-up resets the tables and deals them their boards
        table = find_(t.controller());
        ASSERT_NE(table, nullptr);
    }

    // The path of an object below the table.
    std::string path(const std::string& below) const {
        return "SubGames/NormalGame/ScrollView/Panel/Grid/" + name_ + "/" + below;
    }

    TestWorld t;
    TableT* table = nullptr;

private:
    std::string name_;
    FindTable find_;
};

}  // namespace eggspin::test
