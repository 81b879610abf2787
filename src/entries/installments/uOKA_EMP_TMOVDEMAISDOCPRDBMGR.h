#pragma once
// Rural-producer data of other-document entries (OKA_EMP_TMOVDEMAISDOCPR), and the check that tells
// whether the account the on-line plan gives an entry is a cash or bank account of the rural producer.

#include "entries/installments/uOKA_EMP_TMOVPRDBMGR.h"

namespace escrita {

class TComboBox;

class TOKA_EMP_TMOVDEMAISDOCPRMGR : public TOKA_EMP_TMOVPRMGR {
  KVT_CLASS(TOKA_EMP_TMOVDEMAISDOCPRMGR, TOKA_EMP_TMOVPRMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPRMGR)

  // Table OKA_EMP_TMOVDEMAISDOCPR, dataset "tbOKA_EMP_TMOVDEMAISDOCPR", tpTable.
  static TOKA_EMP_TMOVDEMAISDOCPRMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // Screen -> row: as the base, but an emptied bank-account edit keeps the stored account, and the
  // kind of document comes from its choice list.
  void SetDados() override;
  // Row -> screen: the base's, then the kind of document selects its index in the list.
  void CarregarDados() override;

  void SetTipDoc_MGR(TComboBox* prTipDoc) { FTipDoc_MGR = prTipDoc; }
  // Removes the entry's rural-producer row, when it has one.
  void ExcluiLancamento(int prCodEmp, int prChave);

  // Whether the account of the entry's operation posting (on-line plan prCodContaOnline, payment
  // condition prCodPgto, document type prCodTipoDoc, operation indicator prIndOpe, reference
  // YYYYMM) is a cash or bank account of the rural producer in the chart prCodPlanoContas.
  bool VerificaContaPR(int prCodContaOnline, int prCodPgto, int prCodTipoDoc, int prIndOpe, int prCodPlanoContas,
                       int prReferencia);

private:
  TComboBox* FTipDoc_MGR = nullptr;
};

}  // namespace escrita
