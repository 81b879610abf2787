#pragma once
// The compensations (DCOMP) filed against a PER credit request (OKA_EMP_TMOVDCOMP): each row, under
// the request's company and key and numbered by order, compensates one federal debit (a DARF of the
// company) with part of the credit, with its transmission, receipt and cancellation. The manager
// links a row to the DARF settlements the compensation produced (TOL_OKA_EMP_TMOVDCOMP) and removes
// the settlements prepared but not linked. Deleting a request takes its compensations and their
// links with it; deleting one compensation takes its links.

#include <string>
#include <vector>

#include "entries/headers/uDAOFactoryLancamento_YK.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StringList.h"

namespace escrita {

class TCheckBox;
class TComboBox;
class TCustomEdit;

class TOKA_EMP_TMOVDCOMP : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVDCOMP, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)

  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(REFLAN)
  KVT_COLUNA_DATA(DTTRANSMITIDO)
  KVT_COLUNA_INTEGER(TPFORMAL)
  KVT_COLUNA_STRING(RECIBO)
  KVT_COLUNA_BOOLEAN(CANCELADA)
  KVT_COLUNA_DATA(DTCANC)
  KVT_COLUNA_STRING(RECIBOCANC)
  KVT_COLUNA_INTEGER(CODTPDEB)
  KVT_COLUNA_INTEGER(CHAVEDARF)
  KVT_COLUNA_CURRENCY(VALOR)
};

class TOKA_EMP_TMOVDCOMPMGR : public TOKA_EMP_TMOVDCOMP {
  KVT_CLASS(TOKA_EMP_TMOVDCOMPMGR, TOKA_EMP_TMOVDCOMP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDCOMP)
  // Dataset "tbOKA_EMP_TMOVDCOMP" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; with
  // prOrdem the rows are held and written with the order column BDORDEM. Opens the debit types (a
  // list owned by prOwner) and makes the empty pending-settlement list.
  static TOKA_EMP_TMOVDCOMPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prOrdem = false);
  bool Inicializa() override;

  // The screen's controls (handed, not owned; cleared by Inicializa).
  void SetCheckCANCELADA(TCheckBox* prCheck) { FCheckCANCELADA = prCheck; }
  void SetComboTPPEDIDO(TComboBox* prCombo) { FComboTPPEDIDO = prCombo; }
  void SetEditDtCanc(TCustomEdit* prEdit) { FEditDtCanc = prEdit; }
  void SetEditRecibo(TCustomEdit* prEdit) { FEditRecibo = prEdit; }
  void SetEditReciboCanc(TCustomEdit* prEdit) { FEditReciboCanc = prEdit; }
  TCheckBox* GetCheckCANCELADA() const { return FCheckCANCELADA; }
  TComboBox* GetComboTPPEDIDO() const { return FComboTPPEDIDO; }
  TCustomEdit* GetEditDtCanc() const { return FEditDtCanc; }
  TCustomEdit* GetEditRecibo() const { return FEditRecibo; }
  TCustomEdit* GetEditReciboCanc() const { return FEditReciboCanc; }
  // The pending settlements, "order;payment key" each (the list is the manager's: the items are copied).
  void SetListaBaixas(const std::vector<std::string>& prItens);
  TStringList& GetListaBaixas() { return FListaBaixas; }
  // The debit types (nullptr until CreateMgr opened them).
  void SetOKA_BASE_TDCOMPTPDEB(TDAOFactory* prDAO) { FOKA_BASE_TDCOMPTPDEB = prDAO; }
  TDAOFactory* GetOKA_BASE_TDCOMPTPDEB() const { return FOKA_BASE_TDCOMPTPDEB; }

  // Opens the screen "TfrLancamentoDCOMP" with the manager as its only object.
  void Show(TComponent* prSender);
  // The first of prQtd new compensation orders of the company (prChave and prOrdem, the request and
  // the current order, are not needed).
  static int GetOrdemServidor(int prCodEmp, int prChave, int prQtd, int prOrdem);
  // The key of the company's first PER request with that receipt; 0 when none.
  int GetChaveRecibo(int prCodEmp, const std::string& prRecibo);
  // Every column (alias M); the condition (program-built) after " where " when given.
  void GetConsulta(const TTextoSQL& prCondicao = TTextoSQL());
  // The company's compensations with their debit (the DARF's values), the value compensated
  // (BDVLRCOMPENSADO, 0 when cancelled) and the situation (BDSITUACAODCOMP: "Cancelada" or "Aceita
  // pela RFB"). The two flags are taken and not applied.
  void GetConsultaPainel(int prCodEmp, int prReferencia, bool prUltimos5Anos, bool prSomenteComSaldo);
  TTextoSQL GetWhereFiltros(const std::string& prAlias, int prCodEmp, bool prUltimos5Anos, bool prSomenteComSaldo,
                            int prReferencia);

  // Links to the current row the pending settlements of its order (each once) and takes them off the
  // list, in one transaction. A payment key that is not a whole number refuses the whole call: nothing
  // runs and the list stays. Raises Exception with the reason when refused or when the database fails.
  void CriaVinculoBaixa();
  // Deletes, in one transaction, the settlements of the company of the current row named by the
  // pending items (each once) and takes them off the list; items without ";" stay. Refused, as above,
  // when any payment key is not a whole number.
  void ApagaBaixasRestantes();
  // A cancelled current row loses its settlement links; any other row is left as it is.
  void ApagaBaixasCanceladas();

private:
  TCheckBox* FCheckCANCELADA = nullptr;
  TComboBox* FComboTPPEDIDO = nullptr;
  TCustomEdit* FEditDtCanc = nullptr;
  TCustomEdit* FEditRecibo = nullptr;
  TCustomEdit* FEditReciboCanc = nullptr;
  TDAOFactory* FOKA_BASE_TDCOMPTPDEB = nullptr;
  TStringList FListaBaixas;
};

}  // namespace escrita
