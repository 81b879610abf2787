#pragma once
// Natures of income of the EFD-Reinf (OKA_BASE_TNATREND, each of one event type of
// OKA_REINF_TIPO_EVT): the consultations and the conditions that narrow the natures to those a
// withholding may use, by event type, revenue code and tax. A manager without a table class.

#include <string>

#include "core/uTabelaCodigoPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TOKA_BASE_TNATRENDMGR : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TNATRENDMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  // Dataset "tbOKA_BASE_TNATREND" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TNATRENDMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // Clears the handed managers, the tax and the condition.
  bool Inicializa() override;

  // Every nature with the title of its event type.
  void GetConsultaTodos();
  // The natures that FiltroSQL allows, or, when it is empty, those of GetFiltroWhere of the six arguments.
  void GetConsultaRetencao(const std::string& prCodTipo, const std::string& prCodReceita, const std::string& prTrib,
                           bool prIgnorarCodTipo, bool prTrazerCodReceitaNull, bool prTrazerTribNull);
  // The natures of one tax kind ("IR" or "AGREGADO") and, when prCodRec is not blank, of one revenue
  // code (the first four characters of BDCODRECEITA).
  void GetConsultaPorCodRec(const std::string& prCodRec, const std::string& prImposto);

  // The condition, without the word where, over the aliases NAT and TIPO of GetConsultaRetencao:
  // - the event types: the list prCodTipo ("17,18"), or, when it is blank, the type of the first
  //   nature naming prCodReceita; none with prIgnorarCodTipo;
  // - BDCODRECEITA contains prCodReceita (or, with prTrazerCodReceitaNull, is null);
  // - when prTrib is not blank, GetFiltroTributo.
  // A list holding something other than integer codes raises Exception.
  TTextoSQL GetFiltroWhere(const std::string& prCodTipo, const std::string& prCodReceita, const std::string& prTrib,
                           bool prIgnorarCodTipo, bool prTrazerCodReceitaNull, bool prTrazerTribNull);
  // The condition for the withholding the manager's state describes: types 19 for an exit; for an
  // acquisition 17,18 with a foreign (or unknown) participant, 18 with a national legal person, 17
  // with a national natural person; natures without revenue code included, without tax not.
  TTextoSQL GetFiltroLancamentoRetencao();
  // The event type (decimal text) of the first nature whose BDCODRECEITA contains prCodReceita;
  // empty for a blank code or when none has a type.
  std::string GetTipoNaturezaRenda(const std::string& prCodReceita);
  // " and (...)": BDTRIB is null (for type "19" or with prTrazerTribNull), or contains prTrib, or,
  // unless prTrib begins with "IR", is AGREGADO.
  static TTextoSQL GetFiltroTributo(const std::string& prCodTipo, const std::string& prTrib, bool prTrazerTribNull);

  // A manager whose current row holds the revenue code of the withholding (BDCODRECOF); not owned.
  TDAOFactory* GetDAOReceita() const { return FDAOReceita; }
  void SetDAOReceita(TDAOFactory* prDAO);
  // A manager whose current row is the participant (BDCGCTER, BDCODPAIS); not owned.
  TDAOFactory* GetDAOTerceiro() const { return FDAOTerceiro; }
  void SetDAOTerceiro(TDAOFactory* prDAO);
  bool GetMovimentoEntrada() const { return FMovimentoEntrada; }
  void SetMovimentoEntrada(bool prValor) { FMovimentoEntrada = prValor; }
  const std::string& GetTributacao() const { return FTributacao; }
  void SetTributacao(const std::string& prValor) { FTributacao = prValor; }
  // When not empty, the condition GetConsultaRetencao uses in place of the built one.
  const TTextoSQL& GetFiltroSQL() const { return FFiltroSQL; }
  void SetFiltroSQL(const TTextoSQL& prValor) { FFiltroSQL = prValor; }

protected:
  // A handed manager freed first is forgotten.
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TDAOFactory* FDAOReceita = nullptr;
  TDAOFactory* FDAOTerceiro = nullptr;
  bool FMovimentoEntrada = false;
  std::string FTributacao;
  TTextoSQL FFiltroSQL;
};

}  // namespace escrita
