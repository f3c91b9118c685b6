#pragma once
// What a component takes on to hear of its object's contacts: a component of an object with a
// collider (or of the rigidbody it belongs to) that is also a ContactHandler is told of each
// trigger it enters and each solid contact that begins.
namespace engine {

class Collider2D;
struct Collision2D;

class ContactHandler {
public:
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}

protected:
    ContactHandler() = default;
    ContactHandler(const ContactHandler&) = default;
    ContactHandler& operator=(const ContactHandler&) = default;
    ~ContactHandler() = default;
};

}  // namespace engine
