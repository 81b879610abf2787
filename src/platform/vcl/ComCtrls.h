#pragma once
// Headless status bar (panels with a width and a text), tool button (down or raised), image
// (the name of the resource it shows) and tree view (nodes with a text, a level and children, one
// selected, expanded or not).

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Controls.h"

namespace escrita {

struct TStatusPanel {
  int Width = 50;
  std::string Text;
};

class TStatusBar : public TWinControl {
  KVT_CLASS(TStatusBar, TWinControl)
  using TWinControl::TWinControl;

  std::vector<TStatusPanel>& Panels() { return FPanels; }
  TStatusPanel& AddPanel() { return FPanels.emplace_back(); }

private:
  std::vector<TStatusPanel> FPanels;
};

class TToolButton : public TControl {
  KVT_CLASS(TToolButton, TControl)
  using TControl::TControl;

  bool Down() const { return FDown; }
  void SetDown(bool prValue) { FDown = prValue; }

private:
  bool FDown = false;
};

class TImage : public TControl {
  KVT_CLASS(TImage, TControl)
  using TControl::TControl;

  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool prValue) { FTransparent = prValue; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool prValue) { FAutoSize = prValue; }
  // The resource of the image library shown ("" for none).
  const std::string& Imagem() const { return FImagem; }
  void LoadFromResourceName(const std::string& prNome) { FImagem = prNome; }

private:
  bool FTransparent = false;
  bool FAutoSize = false;
  std::string FImagem;
};

// A node of a tree view: its text, its level (0 at the root), its parent and its children (owned).
class TTreeNode {
public:
  TTreeNode(TTreeNode* prParent, std::string prText);
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;

  const std::string& Text() const { return FText; }
  void SetText(const std::string& prText) { FText = prText; }
  TTreeNode* Parent() const { return FParent; }
  int Level() const { return FParent ? FParent->Level() + 1 : 0; }
  int Count() const { return static_cast<int>(FFilhos.size()); }
  bool HasChildren() const { return !FFilhos.empty(); }
  TTreeNode* Item(int prIndex) const { return FFilhos.at(static_cast<size_t>(prIndex)).get(); }
  bool Expanded() const { return FExpanded; }
  void Expand(bool prRecursivo = false);
  // The object the program hangs on the node (not owned).
  TObject* Data = nullptr;

private:
  friend class TTreeView;
  std::string FText;
  TTreeNode* FParent;
  std::vector<std::unique_ptr<TTreeNode>> FFilhos;
  bool FExpanded = false;
};

class TTreeView : public TWinControl {
  KVT_CLASS(TTreeView, TWinControl)
  using TWinControl::TWinControl;

  // Adds a node under prParent (nullptr: at the root) as its last child.
  TTreeNode* AddChild(TTreeNode* prParent, const std::string& prText);
  // The nodes at the root.
  int Count() const { return static_cast<int>(FRaizes.size()); }
  TTreeNode* Item(int prIndex) const { return FRaizes.at(static_cast<size_t>(prIndex)).get(); }
  // The selected node (nullptr: none); selecting a node of another tree raises.
  TTreeNode* Selected() const { return FSelected; }
  void SetSelected(TTreeNode* prNode);
  void Clear();

private:
  bool Contem(const TTreeNode* prNode) const;
  std::vector<std::unique_ptr<TTreeNode>> FRaizes;
  TTreeNode* FSelected = nullptr;
};

}  // namespace escrita
