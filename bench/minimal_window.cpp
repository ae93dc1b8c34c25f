// The yardstick of the start-up benchmark: a Qt program that shows one empty window.
#include <QApplication>
#include <QWidget>

#include "app/startup_marks.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app::StartupMarks::installWhenAsked(app);
    QWidget window;
    window.resize(400, 300);
    window.show();
    return app.exec();
}
