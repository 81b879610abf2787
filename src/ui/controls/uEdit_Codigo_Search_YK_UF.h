#pragma once
// Per-state search edits: a code of one state's GIA. The GIA configurations and occurrence codes are
// kept per state for the states whose GIA the module keeps (SP, MG, ES, RJ, PR, RO, DF and TO); a
// state without them finds no code.
// - TEdit_Codigo_Search_YK_UF: a GIA configuration of the state (F9 opens the state's configuration
//   screen).
// - TMaskEdit_Search_YK_UF: a GIA occurrence code of the state, or a São Paulo authorisation code
//   (F9 opens the state's occurrence consultation).

#include <functional>
#include <string>

#include "core/uYKTypes.h"
#include "ui/controls/uEdit_Codigo_Search_Padrao_YK.h"
#include "ui/controls/uMaskEdit_Search_Padrao_YK.h"

namespace escrita {

// The GIA configuration and occurrence tables of a state ("" when the state has none).
std::string TabelaConfiguracaoGIA(TEstado prEstado);
std::string TabelaOcorrenciaGIA(TEstado prEstado);

class TEdit_Codigo_Search_YK_UF : public TEdit_Codigo_Search_Padrao_YK {
  KVT_CLASS(TEdit_Codigo_Search_YK_UF, TEdit_Codigo_Search_Padrao_YK)

public:
  explicit TEdit_Codigo_Search_YK_UF(TComponent* prOwner) : TEdit_Codigo_Search_Padrao_YK(prOwner) {}

  TTypeCodeYK_UF TipoCodigoUF() const { return static_cast<TTypeCodeYK_UF>(TipoCodigo()); }
  // tcNenhum_Codigo_UF also drops the master edit.
  void SetTipoCodigoUF(TTypeCodeYK_UF prTipo);
  TEstado Estado() const { return FEstado; }
  void SetEstado(TEstado prEstado) { FEstado = prEstado; }

  // F9 opens the state's GIA configuration screen; then, on this very class only, OnKeyDownGrid.
  void KeyDown(uint16_t& prKey, TShiftState prShift) override;
  // The base search, then (unless left with Escape, inconsistent or empty) the configuration of the
  // state's GIA: its description in the panel, or "Configuração não cadastrada! F4 para
  // cadastrar." unless codes not registered are accepted.
  void Search() override;

  // The grid's exit callback: the edit and whether its value was consistent.
  std::function<void(TComponent* prSender, bool prConsistente)> OnExitGrid;

protected:
  void DoExit() override;

private:
  TEstado FEstado = AC;
};

class TMaskEdit_Search_YK_UF : public TMaskEdit_Search_Padrao_YK {
  KVT_CLASS(TMaskEdit_Search_YK_UF, TMaskEdit_Search_Padrao_YK)

public:
  explicit TMaskEdit_Search_YK_UF(TComponent* prOwner) : TMaskEdit_Search_Padrao_YK(prOwner) {}

  TTypeMask_Search_YK_UF TipoMascara() const { return FTipoMascara; }
  // The mask and maximum length of the type, the width fitted to the mask.
  void SetTipoMascara(TTypeMask_Search_YK_UF prTipo);
  TEstado Estado() const { return FEstado; }
  void SetEstado(TEstado prEstado) { FEstado = prEstado; }

  // F9 opens the state's occurrence consultation (occurrence codes).
  void KeyDown(uint16_t& prKey, TShiftState prShift) override;
  // Occurrence codes (unless left with Escape, inconsistent or empty): the occurrence of the
  // state's GIA, its description in the panel, or "Código da ocorrência não cadastrado! F4 para
  // cadastrar." unless codes not registered are accepted.
  void Search() override;

private:
  TTypeMask_Search_YK_UF FTipoMascara = tmNenhum_Mask_YK_UF;
  TEstado FEstado = AC;
};

}  // namespace escrita
