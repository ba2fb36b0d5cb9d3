#include <QDialog>
#include <vector>
