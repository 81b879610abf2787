#pragma once
// The cost-centre split of one apportionment line as the host's cost-centre screen edits it: the
// split rows of the line (company, key, item order, apportionment line, row number inside the line,
// plan, account, value, percentage and imported value) and the screen fields the screen reads the
// line's identity and accounting value from. The host creates this manager and opens the screen.

#include <vector>

#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TEdit;

struct TOKA_EMP_TMOVRATCCPADRAO {
  int CODEMP = 0;
  int CHAVE = 0;
  int ORDEM = 0;
  int ORDEMRAT = 0;
  int ORDEMRATCC = 0;  // row of the split inside the apportionment line
  int CODCENTRO = 0;
  int CODTPCC = 0;
  Currency VALOR;
  Currency PERCENTUAL;
  Currency VLRIMP;
};

class TOKA_EMP_TMOVRATCCPADRAOMGR : public TComponent {
  KVT_CLASS(TOKA_EMP_TMOVRATCCPADRAOMGR, TComponent)

public:
  explicit TOKA_EMP_TMOVRATCCPADRAOMGR(TComponent* prOwner) : TComponent(prOwner) {}
  static TOKA_EMP_TMOVRATCCPADRAOMGR* CreateMgr(TComponent* prOwner) { return new TOKA_EMP_TMOVRATCCPADRAOMGR(prOwner); }

  void SetEditCodEmp(TEdit* prEdit) { FEditCodEmp = prEdit; }
  void SetEditChave(TEdit* prEdit) { FEditChave = prEdit; }
  void SetEditOrdem(TEdit* prEdit) { FEditOrdem = prEdit; }
  void SetEditVlrContabil(TEdit* prEdit) { FEditVlrContabil = prEdit; }
  TEdit* GetEditCodEmp() const { return FEditCodEmp; }
  TEdit* GetEditChave() const { return FEditChave; }
  TEdit* GetEditOrdem() const { return FEditOrdem; }
  TEdit* GetEditVlrContabil() const { return FEditVlrContabil; }

  std::vector<TOKA_EMP_TMOVRATCCPADRAO>& Linhas() { return FLinhas; }
  const std::vector<TOKA_EMP_TMOVRATCCPADRAO>& Linhas() const { return FLinhas; }

  // Forgets the screen fields and the rows.
  void Inicializa() {
    FEditCodEmp = FEditChave = FEditOrdem = FEditVlrContabil = nullptr;
    FLinhas.clear();
  }
  // Opens the host's cost-centre screen on this manager.
  void Show(TComponent* prSender) {
    TPackagesUtil::CarregaFormParamsObj("TfrLancamentoCentroCusto", prSender, {TObjetoTela(this)});
  }

private:
  TEdit* FEditCodEmp = nullptr;
  TEdit* FEditChave = nullptr;
  TEdit* FEditOrdem = nullptr;
  TEdit* FEditVlrContabil = nullptr;
  std::vector<TOKA_EMP_TMOVRATCCPADRAO> FLinhas;
};

}  // namespace escrita
