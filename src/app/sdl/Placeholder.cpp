// window front-end lands here
