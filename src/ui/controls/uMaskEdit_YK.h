#pragma once
// Mask edits of the module.
// - TMaskEdit_Padrao_YK: the masked edit base: whether an empty value is accepted, the keys that left
//   the edit (Escape, Shift+Tab, Up arrow), an inconsistency mark, the callbacks of the grids that
//   edit values in place, a width fitted to the mask and the check of the value (ValidarCampo).
// - TMaskEdit_YK: the mask is chosen by TTypeMask_YK (product tax situation, paper import
//   declaration number, the access keys of NF-e, CT-e and NF3e, the GIA-MG infraction notice).
//   Entering an NF-e or CT-e key edit proposes the start of the key from the entry being typed (the
//   key builder the screen keeps up to date); leaving it checks the key, or that a value fills its
//   mask. Managers read its text with the literals (Text) and without them (GetTextSemMask).
// - TMaskEdit_YK_UF: a mask of one state (the São Paulo export registry).

#include <functional>
#include <string>

#include "core/uYKTypes.h"
#include "platform/vcl/Mask.h"

namespace escrita {

class TChaveNFE;

// The width that fits a mask edit's positions: the standard letter width each, plus a margin (the
// width it has when it has no mask).
int LarguraDaMascara(const TMaskEdit& prEdit);

// The grid's exit callback: the edit and whether its value was consistent.
using TExitGridEvent = std::function<void(TComponent* prSender, bool prConsistente)>;

class TMaskEdit_Padrao_YK : public TMaskEdit {
  KVT_CLASS(TMaskEdit_Padrao_YK, TMaskEdit)

public:
  explicit TMaskEdit_Padrao_YK(TComponent* prOwner) : TMaskEdit(prOwner) {}

  bool AceitaVazio() const { return FAceitaVazio; }
  void SetAceitaVazio(bool prValor) { FAceitaVazio = prValor; }

  // Marks the edit inconsistent, showing prMensagem as an information when given; a new text
  // clears the mark.
  void pInconsistencia(const std::string& prMensagem = "");
  bool GetInconsistente() const { return FInconsistencia; }
  void SetInconsistente(bool prValor) { FInconsistencia = prValor; }

  // The last key: Escape, Shift+Tab, Up arrow (a new text clears them).
  bool TeclouEsc() const { return FTeclouEsc; }
  bool TeclouShiftTab() const { return FTeclouShiftTab; }
  bool TeclouSetaParaCima() const { return FTeclouSetaParaCima; }
  bool SaidaSemValidacao() const { return FTeclouEsc || FTeclouShiftTab || FTeclouSetaParaCima; }

  // Callbacks of the grids that edit values in place (which edits call them is the edit's choice).
  TKeyEvent OnKeyDownGrid;
  TExitGridEvent OnExitGrid;

  // The width of the mask's positions in the standard letter width, plus a margin.
  void AjustaWidthMask();

  // Checks the value; the base checks nothing.
  virtual void ValidarCampo() {}

  void KeyDown(uint16_t& prKey, TShiftState prShift) override;

protected:
  void Change() override;

private:
  bool FAceitaVazio = true;
  bool FInconsistencia = false;
  bool FTeclouEsc = false;
  bool FTeclouShiftTab = false;
  bool FTeclouSetaParaCima = false;
};

class TMaskEdit_YK : public TMaskEdit_Padrao_YK {
  KVT_CLASS(TMaskEdit_YK, TMaskEdit_Padrao_YK)

public:
  explicit TMaskEdit_YK(TComponent* prOwner) : TMaskEdit_Padrao_YK(prOwner) {}
  // Forgets the key builder (not owned).
  ~TMaskEdit_YK() override { FChaveNFE = nullptr; }

  TTypeMask_YK TipoMascara() const { return FTipoMascara; }
  // Applies the type's mask and maximum length, fits the width to the mask and widens the key-like
  // types by 22 pixels (none: the mask is left as it is).
  void SetTipoMascara(TTypeMask_YK prTipo);

  // The access-key builder the screen keeps up to date with the entry (referenced, not owned).
  TChaveNFE* ChaveNFE() const { return FChaveNFE; }
  void SetChaveNFE(TChaveNFE* prChave) { FChaveNFE = prChave; }

  // Clears the mark; unless the edit was left with Escape, Shift+Tab or Up, or has no mask: a key
  // must be valid (and present unless empty values are accepted); a value under another mask must
  // fill its mask (less three characters) unless empty values are accepted.
  void ValidarCampo() override;

  // The framework's keys, then, on this very class only, OnKeyDownGrid.
  void KeyDown(uint16_t& prKey, TShiftState prShift) override;

protected:
  // NF-e and CT-e keys: with a key builder whose six parts are all set, the text becomes the key's
  // prefix and the caret goes where the user types the rest.
  void DoEnter() override;
  // The check; only a consistent value leaves through the base exit and OnExitGrid (this very
  // class only).
  void DoExit() override;

private:
  TTypeMask_YK FTipoMascara = tm_Nenhum_Mask_YK;
  TChaveNFE* FChaveNFE = nullptr;
};

class TMaskEdit_YK_UF : public TMaskEdit_Padrao_YK {
  KVT_CLASS(TMaskEdit_YK_UF, TMaskEdit_Padrao_YK)

public:
  explicit TMaskEdit_YK_UF(TComponent* prOwner) : TMaskEdit_Padrao_YK(prOwner) {}

  TTypeMask_YK_UF TipoMascara() const { return FTipoMascara; }
  // The São Paulo export registry gets its mask and a width of 16 letters; none changes nothing.
  void SetTipoMascara(TTypeMask_YK_UF prTipo);
  TEstado Estado() const { return FEstado; }
  void SetEstado(TEstado prEstado) { FEstado = prEstado; }

private:
  TTypeMask_YK_UF FTipoMascara = tm_Nenhum_Mask_YK_UF;
  TEstado FEstado = AC;
};

}  // namespace escrita
