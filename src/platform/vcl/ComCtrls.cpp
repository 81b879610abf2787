#include "platform/vcl/ComCtrls.h"

namespace escrita {

TTreeNode::TTreeNode(TTreeNode* prParent, std::string prText) : FText(std::move(prText)), FParent(prParent) {}

void TTreeNode::Expand(bool prRecursivo) {
  FExpanded = true;
  if (!prRecursivo) return;
  for (auto& f : FFilhos) f->Expand(true);
}

TTreeNode* TTreeView::AddChild(TTreeNode* prParent, const std::string& prText) {
  if (prParent != nullptr && !Contem(prParent)) throw Exception("Nó de outra árvore.");
  auto& wLista = prParent ? prParent->FFilhos : FRaizes;
  wLista.push_back(std::make_unique<TTreeNode>(prParent, prText));
  return wLista.back().get();
}

void TTreeView::SetSelected(TTreeNode* prNode) {
  if (prNode != nullptr && !Contem(prNode)) throw Exception("Nó de outra árvore.");
  FSelected = prNode;
}

void TTreeView::Clear() {
  FSelected = nullptr;
  FRaizes.clear();
}

bool TTreeView::Contem(const TTreeNode* prNode) const {
  while (prNode->Parent() != nullptr) prNode = prNode->Parent();
  for (const auto& r : FRaizes)
    if (r.get() == prNode) return true;
  return false;
}

}  // namespace escrita
