#include "ImageModule.h"

namespace shell
{

TDMImg* DMImg = nullptr;

TDMImg::TDMImg(QObject* parent)
    : QObject(parent)
{
    DMImg = this;
}

} // namespace shell
