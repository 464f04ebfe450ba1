// The model library's translation unit of its own, so that the library exists before and
// whatever other sources it has.
namespace korval_gui_model {
}
