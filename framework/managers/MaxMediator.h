#pragma once

namespace Frameworks::Managers {

// Placeholder for a real ad network's mediator; it has no content.
class MaxMediator {};

} // namespace Frameworks::Managers
