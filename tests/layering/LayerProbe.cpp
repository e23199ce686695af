// Compiled against one layer with that layer's usage requirements. With PELMARO_PROBE_QT it includes
// a Qt header, which must fail to compile; without it, it includes the layer's own header, which must
// compile, so a failure of the first kind cannot come from a broken probe.
#ifdef PELMARO_PROBE_QT
#include <QString>
#else
#include PELMARO_PROBE_HEADER
#endif

int pelmaroLayerProbe()
{
    return 0;
}
