/*
 * Holds the single table that pairs attach-node enum values with the node names used on models,
 * and answers questions from it. One function exposes the whole table for code that wants to go
 * through every node, the other turns one value into its name. Both read the same constant data,
 * so they cannot disagree, and there is no setup, no changing state and no required order of
 * calls. The attach-node chooser uses the name lookup for its warning when an alternate node is
 * missing from an avatar.
 */
#include "actors/ActorMeshAttachTypes.h"

#include <algorithm>
#include <array>

namespace {

// Lists all 70 enum members in ascending order of value, each with a name spelled exactly like the
// member. The array length is deduced, so adding a row needs no count to be changed. A new enum
// member does need a row here, since nothing in this table makes the compiler ask for one: without
// it ToString gives an empty name and a walk over the table skips the node. Position and value
// part ways after RShoulder_Accessory_Attach, because the enum has gaps:
// Tail2_Accessory_Attach_Base has the value 40 but sits at index 38.
constexpr std::array kAttachNodes = {
    ActorMeshAttachNodeName{ActorMeshAttachNode::Head_Accessory_Attach, "Head_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Back_Accessory_Attach, "Back_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Waist_Accessory_Attach, "Waist_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Neck_Accessory_Attach, "Neck_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::LFoot_Accessory_Attach, "LFoot_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::RFoot_Accessory_Attach, "RFoot_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::LHand_Accessory_Attach, "LHand_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::RHand_Accessory_Attach, "RHand_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Tail_Accessory_Attach_Base, "Tail_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Face_Accessory_Attach, "Face_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::ChatBubble_Attach, "ChatBubble_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Emoticon_Attach, "Emoticon_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Balloon_Accessory_Attach, "Balloon_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Chin_Accessory_Attach, "Chin_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Neck2_Accessory_Attach, "Neck2_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Neck3_Accessory_Attach, "Neck3_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::LSide_Accessory_Attach, "LSide_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::RSide_Accessory_Attach, "RSide_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::LFoot02_Accessory_Attach, "LFoot02_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::LFoot03_Accessory_Attach, "LFoot03_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::RFoot02_Accessory_Attach, "RFoot02_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::RFoot03_Accessory_Attach, "RFoot03_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Helmet_Accessory_Attach, "Helmet_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::LArm_Accessory_Attach, "LArm_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::RArm_Accessory_Attach, "RArm_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::LEarring_Accessory_Attach, "LEarring_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::REarring_Accessory_Attach, "REarring_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::LShin_Accessory_Attach, "LShin_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::RShin_Accessory_Attach, "RShin_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Ring_Accessory_Attach, "Ring_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::LShin02_Accessory_Attach, "LShin02_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::LShin03_Accessory_Attach, "LShin03_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::RShin02_Accessory_Attach, "RShin02_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::RShin03_Accessory_Attach, "RShin03_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Nose_Accessory_Attach, "Nose_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Chest_Accessory_Attach, "Chest_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::LShoulder_Accessory_Attach, "LShoulder_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::RShoulder_Accessory_Attach, "RShoulder_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Tail2_Accessory_Attach_Base, "Tail2_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Tail3_Accessory_Attach_Base, "Tail3_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Tail4_Accessory_Attach_Base, "Tail4_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Tail5_Accessory_Attach_Base, "Tail5_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Tail6_Accessory_Attach_Base, "Tail6_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Tail7_Accessory_Attach_Base, "Tail7_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Tail8_Accessory_Attach_Base, "Tail8_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Tail9_Accessory_Attach_Base, "Tail9_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_Head_Accessory_Attach, "Adj_Head_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_Tail_Accessory_Attach_Base, "Adj_Tail_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_Neck_Accessory_Attach, "Adj_Neck_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_Neck2_Accessory_Attach, "Adj_Neck2_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_Neck3_Accessory_Attach, "Adj_Neck3_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_LHand_Accessory_Attach, "Adj_LHand_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_RHand_Accessory_Attach, "Adj_RHand_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_LFoot_Accessory_Attach, "Adj_LFoot_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_LFoot02_Accessory_Attach, "Adj_LFoot02_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_LFoot03_Accessory_Attach, "Adj_LFoot03_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_RFoot_Accessory_Attach, "Adj_RFoot_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_RFoot02_Accessory_Attach, "Adj_RFoot02_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_RFoot03_Accessory_Attach, "Adj_RFoot03_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_Back_Accessory_Attach, "Adj_Back_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_Face_Accessory_Attach, "Adj_Face_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_Waist_Accessory_Attach, "Adj_Waist_Accessory_Attach"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_Tail2_Accessory_Attach_Base, "Adj_Tail2_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_Tail3_Accessory_Attach_Base, "Adj_Tail3_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_Tail4_Accessory_Attach_Base, "Adj_Tail4_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_Tail5_Accessory_Attach_Base, "Adj_Tail5_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_Tail6_Accessory_Attach_Base, "Adj_Tail6_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_Tail7_Accessory_Attach_Base, "Adj_Tail7_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_Tail8_Accessory_Attach_Base, "Adj_Tail8_Accessory_Attach_Base"},
    ActorMeshAttachNodeName{ActorMeshAttachNode::Adj_Tail9_Accessory_Attach_Base, "Adj_Tail9_Accessory_Attach_Base"},
};

}  // namespace

// The span is a view of the constant table, so nothing is copied or allocated and the caller owns
// nothing. The table lives as long as the program, which makes the span and the names in it fine
// to keep. Elements are const, and their order is that of the rows above.
std::span<const ActorMeshAttachNodeName> AllActorMeshAttachNodes() { return kAttachNodes; }

// Finds the name by searching the table, and the result points at a string literal, so it stays
// valid without being copied. It is a view and not a std::string: code that joins it to other text
// converts it first, as GetAlternateAttachNode does when building its warning.
std::string_view ToString(ActorMeshAttachNode node) {
  // The search compares the stored enum value and does not use it as an index. Indexing would go
  // wrong past the first gap: index 40 holds Tail4_Accessory_Attach_Base, whose value is 42. The
  // cost is a linear walk over at most 70 short rows.
  const auto* it = std::find_if(kAttachNodes.begin(), kAttachNodes.end(),
                                [node](const ActorMeshAttachNodeName& entry) { return entry.node == node; });
  // A value without a row, such as 38 cast to the enum, ends the search at end(), which must not
  // be dereferenced. The caller then gets an empty view, so an unknown node shows up as a blank
  // name and not as an error.
  return it == kAttachNodes.end() ? std::string_view() : it->name;
}
