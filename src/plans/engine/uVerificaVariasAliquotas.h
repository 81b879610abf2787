#pragma once
// The reconciliation of by-rate rows that repeat a rate after a plan changed rates: the by-rate rows
// of an item line (goods received or issued) and the totals by rate of a Redução Z with their detail
// rows. Rows of equal rate are merged, the by-rate rows rebuilt and an item line left with a single
// rate takes the totals back; the statements run together, in one transaction.

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/StringList.h"

namespace escrita {

class TDAOFactory;

// One detail row of a Redução Z total by rate.
class TObjectAliqC425 : public TObject {
public:
  int ORDEMTOT = 0, CODEMP = 0, CHAVE = 0, ORDEMICMS = 0, ORDEMC425 = 0, CODPROD = 0, CODNATREC = 0, CODCSTCOF = 0,
      CODCSTPIS = 0, NUMTOT = 0, CODCSTICMS = 0, CODNAT = 0;
  Currency QTDACU, VLRACU, VLRPIS, VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_BC_COFINS, ALIQ_COFINS,
      QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VLRCOFINS, BASEICMS, ALIQ_ICMS, VLRICMS;
  // A total by rate that has no detail row: it stands for the total itself (its rate, base and
  // value) and writes no detail.
  bool SEMDETALHE = false;
};

// One group of by-rate rows of the same rate.
class TObjectAliq : public TObject {
public:
  TObjectAliq();
  ~TObjectAliq() override;

  int CODEMP = 0;
  int CHAVE = 0;
  int ORDEM = 0;
  Currency BASEICMS, REDBCICMS, BASEREDICMS, ALIQICMS, VLRICMS, ISENTASICMS, OUTRASICMS;
  bool ITEM = true;
  // The detail rows of the group (Redução Z), in arrival order; owned.
  std::unique_ptr<TStringList> C425;
};

// The item lines: rows of the by-rate table walked by company, entry key, item order and rate.
class TVerificaVariasAliquotas : public TComponent {
  KVT_CLASS(TVerificaVariasAliquotas, TComponent)

public:
  explicit TVerificaVariasAliquotas(TComponent* prOwner);
  ~TVerificaVariasAliquotas() override;

  void SetDao(TDAOFactory* prDao) { FDao = prDao; }
  void SetTableNameItens(const std::string& prTabela) { FTableNameItens = prTabela; }
  void SetTabelaVarAliq(const std::string& prTabela) { FTabelaVarAliq = prTabela; }
  // Takes the current row of the rows object into its group.
  void SetListaAliquotas();
  // Builds the statements and runs them in one transaction. A failure is shown as a warning and
  // answers false (nothing written); no statement answers true.
  bool Execute();

  TObjectAliq* GetObjeto();
  void GeraScriptItem(int prIndice);
  void GeraScriptVarAliq(int prIndice);
  void SetMaisDeUmaAliquota(int prCodEmp, int prChave, int prOrdem);
  static std::string GetValor(Currency prValor);

  const TStringListSQL& ListaSql() const { return FListaSql; }

private:
  std::unique_ptr<TStringList> FListaObj;  // owns its groups, in creation order
  TStringListSQL FListaSql;
  TDAOFactory* FDao = nullptr;  // not owned
  std::string FTableNameItens;
  std::string FTabelaVarAliq;
};

// The Redução Z: total-by-rate rows joined with their detail rows, walked by company, key, order of
// the total and rate.
class TVerificaVariasAliquotasRedZ : public TComponent {
  KVT_CLASS(TVerificaVariasAliquotasRedZ, TComponent)

public:
  explicit TVerificaVariasAliquotasRedZ(TComponent* prOwner);
  ~TVerificaVariasAliquotasRedZ() override;

  void SetDao(TDAOFactory* prDao) { FDao = prDao; }
  void SetGeraC490(bool prGera) { FGeraC490 = prGera; }
  void SetListaAliquotas();
  // As for item lines.
  bool Execute();

  // The group of the current row (created when missing) in prIndice; true when the row opens a new
  // group or another total-by-rate row of an existing one.
  bool GetObjeto(int& prIndice);
  void SetListaDadosC425(TStringList* prLista, int prOrdem);
  void GeraScriptVarAliqPeloC425();
  void GeraScriptVarAliq();
  static std::string GetValor(Currency prValor) { return TVerificaVariasAliquotas::GetValor(prValor); }

  const TStringListSQL& ListaSql() const { return FListaSql; }

private:
  std::unique_ptr<TStringList> FListaObj;
  TStringListSQL FListaSql;
  TDAOFactory* FDao = nullptr;
  int FOrdemAnterior = 0;
  bool FGeraC490 = false;
};

}  // namespace escrita
