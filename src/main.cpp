// Glomerix: starts the application and its main window.
#include "Form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glomerix"));
    Form1 fenetre;
    fenetre.show();
    return QApplication::exec();
}
