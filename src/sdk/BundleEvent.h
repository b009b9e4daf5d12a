// BundleEvent: the event type of the advertising and analytics bundle.
//
// A BundleEvent is a HandlerList (host/core/HandlerList.h) and keeps its
// rules: handlers are delegates, so a handler bound to an object and a member
// function (BundleEvent<>::Handler::Bind(this, &T::OnThing)) is found again by
// Remove, which takes off the last subscription of it, as a multicast
// delegate's removal does. A handler removed while the event is raised is not
// called any more in that raise: the one who removed it may be about to
// destroy it (a data module's rewarded-loaded hook goes with its module). One
// added meanwhile is first called by the next raise. Nothing in the bundle
// relies on the handlers of a raise being fixed when it starts. The bundle
// raises its events on the main thread.
#pragma once

#include "host/core/HandlerList.h"

template <class... Args>
using BundleEvent = host::HandlerList<void(Args...)>;
