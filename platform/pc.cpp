#include "platform/pc.h"

namespace velt {

Pc::Pc(Host& host)
    : mouse(host), clock(host), keyboard(host, mouse), speaker(host, clock), host_(host) {
  screen.set_observer(&host);
  host.attach(screen, mouse, *this);
}

}  // namespace velt
