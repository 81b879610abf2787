#pragma once
// Cost-centre import record: importers and the automatic plans give the values of one cost-centre
// line (a value not given is unset) and the record writes the line into the line manager it is
// bound to: it checks that the values suffice, finds the line already held (by its cost-centre
// order, or by its account name) and numbers a new one after the owning row's last, computes the
// value from a percentage of the accounting value and finds the account of the company's
// cost-centre plan by name or code.

#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TConexaoBanco;
class TDAOFactory;
class TOKA_EMP_TMOVCCPADRAOMGR;

class TImportacaoMovCCPadrao : public TComponent {
  KVT_CLASS(TImportacaoMovCCPadrao, TComponent)

public:
  explicit TImportacaoMovCCPadrao(TComponent* prOwner) : TComponent(prOwner) { InicializaVariaveis(); }

  void SetOKA_EMP_TMOVCCMGR(TOKA_EMP_TMOVCCPADRAOMGR* prMgr) { FMgr = prMgr; }
  TOKA_EMP_TMOVCCPADRAOMGR* GetOKA_EMP_TMOVCCMGR() const { return FMgr; }

  // One line: the cost centre, the side it splits ('D' or 'C') and its share in percent. Raises
  // when the writer is not bound, for a cost centre not given, an unknown side or a share outside
  // 0 to 100.
  void AdicionaCC(int prCodCentro, char prDebCred, Currency prPercentual);

  // The company's cost-centre plan (0 or less: none) and the connection its accounts are read on
  // (all accounts, once, at the first line).
  void SetCodigoPlanoCentroCustos(int prPlano) { FPlanoCC = prPlano; }
  int GetCodigoPlanoCentroCustos() const { return FPlanoCC; }
  bool TemConexao() const { return FConexao != nullptr; }
  void SetConexao(TConexaoBanco* prConexao) {
    FConexao = prConexao;
    FContasCarregadas = false;
  }

  // Gives every value of a line its unset value.
  // ---- review of an import session
  // The company's automatic plan applied to the current item of the entry under the cursor
  // prDAOLanc (its aggregated item manager): incoming entries ("E") and services ("R") in memory
  // through this record, into prLinhas when given; exits ("S") by the database on the item's
  // session. False without an item row.
  bool AplicaPlanoCCAuto(TComponent* prOwner, const std::string& prMov, bool prExcluirMesmoSemAplicar,
                         TDAOFactory* prDAOLanc, TOKA_EMP_TMOVCCPADRAOMGR* prLinhas = nullptr);
  // The same with the item manager given.
  bool AplicaPlanoCCAuto(TComponent* prOwner, const std::string& prMov, bool prExcluirMesmoSemAplicar,
                         TDAOFactory* prDAOLanc, TDAOFactory* prDAOItem, TOKA_EMP_TMOVCCPADRAOMGR* prLinhas);
  // Redução Z: the plan applied by the database to the per-CFOP line under the cursor of the reading
  // prDAOLanc (its aggregated per-CFOP manager, or prDAOVarCFOP), on the reading's session. False
  // when there is no per-CFOP row.
  bool AplicaPlanoCCAutoRedZ(TComponent* prOwner, TDAOFactory* prDAOLanc, bool prExcluirMesmoSemAplicar,
                             TDAOFactory* prDAOVarCFOP = nullptr);

  virtual void InicializaVariaveis();
  // Whether the values suffice for a line: a company plan, company and key, the owning order
  // (unless the kind has none), an account name other than "#" and a percentage above 0.
  bool GravaRegistro() const;
  // Writes the line (edits the one found, appends otherwise); with IntegracaoLayoutKVT an existing
  // line is refused (LancamentoInvalido).
  virtual void SetRegistro();
  // The code of the analytic account of the company's plan named prNome (case ignored), else, for
  // digits only, of that code; 0 when the plan has no such account (or there is no plan).
  int GetCodigoContaCC(const std::string& prNome) { return ProcuraConta(prNome).first; }

  int CODEMPLay = -1;
  int CHAVELay = -1;
  int ORDEMLay = -1;
  int OrdemCCLay = 0;
  Currency VALORLay = Currency(-1);
  Currency PERCENTUALLay = Currency(-1);
  Currency VlrContabil;
  Currency VLRIMPLay = Currency(-1);
  int DebCredLay = -1;  // 0 debit, 1 credit, 2 both
  std::string TipoLancamentoLay;
  int CODCENTROLay = -1;
  std::string NomeContaCC = "#";
  int SESSAOLay = 0;
  int CFOPLay = -1;
  int CONFPGTOPLay = -1;
  int CODTERLay = -1;
  bool IntegracaoLayoutKVT = false;
  bool LancamentoInvalido = false;
  // Position in the line manager of the line the last SetRegistro wrote (-1: none).
  int GetUltimaLinha() const { return FUltimaLinha; }

private:
  // The analytic account of the company's plan named prNome (case ignored), else, for digits only,
  // the one of that code: its code and name; code 0 when none.
  std::pair<int, std::string> ProcuraConta(const std::string& prNome);
  bool SemOrdem() const;

  struct TConta {
    int Centro = 0;
    int Codigo = 0;
    std::string Nome;
    int Tipo = 0;
  };
  TOKA_EMP_TMOVCCPADRAOMGR* FMgr = nullptr;
  TConexaoBanco* FConexao = nullptr;
  int FPlanoCC = 0;
  bool FContasCarregadas = false;
  std::vector<TConta> FContas;
  int FUltimaLinha = -1;
};

}  // namespace escrita
