// main() for the window tests: the real application object, with Qt's German
// texts loaded as the program loads them.

#ifndef DRAVOMAT_TESTS_UI_TEST_MAIN_H_
#define DRAVOMAT_TESTS_UI_TEST_MAIN_H_

#include <QTest>

#include "platform/Application.h"

#define DRAVOMAT_TEST_MAIN(TestClass)           \
    int main(int argc, char* argv[]) {          \
        TApplication application(argc, argv);   \
        application.Initialize();               \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }

#endif  // DRAVOMAT_TESTS_UI_TEST_MAIN_H_
