#pragma once
// ICMS anticipation rows of incoming items (OKA_EMP_TMOVENTANTIMP): the goods value of an item split
// into the origin ICMS, the base without it, the base grossed up by the internal rate, the internal
// ICMS, the fund surcharge and the tax to pay; the manager (screen and review binding, item totals,
// the automatic C195/C197 records) and the importer that computes the row of each imported item.

#include <map>
#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TCustomEdit;
class TOKA_EMP_TC195PADRAOMGR;

// Automatic C195/C197 records of the anticipation of an entry (both anticipation methods): the
// entry's earlier anticipation observation (type 143 with the anticipation observation code) and its
// adjustments are replaced by one observation with one adjustment per anticipation row.
namespace antecipacao_c195 {
struct TLinhaAjusteAntecipacao {
  int CodEmp = 0;
  int Chave = 0;
  double Base = 0;
  double Valor = 0;
  int CodProd = 0;   // written with the rate when not 0
  double Aliq = 0;
};
void GeraC195C197(TOKA_EMP_TC195PADRAOMGR* prC195, const std::string& prCodigoAjuste, int prCodEmp, int prChave,
                  const std::vector<TLinhaAjusteAntecipacao>& prLinhas);
// The same for another producer: its observation type and observation code.
void GeraC195C197Tipo(TOKA_EMP_TC195PADRAOMGR* prC195, const std::string& prCodigoAjuste, int prCodEmp,
                      int prChave, const std::vector<TLinhaAjusteAntecipacao>& prLinhas, int prTipo, int prCodObs);
}  // namespace antecipacao_c195

class TOKA_EMP_TMOVENTANTIMP : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVENTANTIMP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(ORDEMANT)
  KVT_COLUNA_CURRENCY(VLRMERC)
  KVT_COLUNA_CURRENCY(VLRIPI)
  KVT_COLUNA_CURRENCY(VLROUTDESP)
  KVT_COLUNA_CURRENCY(VLRFRETE)
  KVT_COLUNA_CURRENCY(ALIQORIGEM)
  KVT_COLUNA_CURRENCY(ICMSORIGEM)
  KVT_COLUNA_CURRENCY(ALIQINTERNA)
  KVT_COLUNA_CURRENCY(EXCLUICMS)
  KVT_COLUNA_CURRENCY(INCLUICMSINTERNO)
  KVT_COLUNA_CURRENCY(DIFINTERNO)
  KVT_COLUNA_CURRENCY(ALIQFEM)
  KVT_COLUNA_CURRENCY(VLRFEM)
  KVT_COLUNA_CURRENCY(IMPRECOLHER)
};

class TOKA_EMP_TMOVENTANTIMPMGR : public TOKA_EMP_TMOVENTANTIMP {
  KVT_CLASS(TOKA_EMP_TMOVENTANTIMPMGR, TOKA_EMP_TMOVENTANTIMP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTANTIMP)
  ~TOKA_EMP_TMOVENTANTIMPMGR() override;
  static TOKA_EMP_TMOVENTANTIMPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);

  bool Inicializa() override;
  std::string GetIndexFieldNamesEspecifico();

  void SetCodEmpMGR(TCustomEdit* p) { FCodEmpMGR = p; }
  void SetChaveMGR(TCustomEdit* p) { FChaveMGR = p; }
  void SetOrdemMGR(TCustomEdit* p) { FOrdemMGR = p; }
  void SetVlrContabMGR(TCustomEdit* p) { FVlrContabMGR = p; }
  void SetCodigoAjuste(const std::string& p) { FCodigoAjuste = p; }
  void SetDAOC195C197(TOKA_EMP_TC195PADRAOMGR* p) { FDAOC195 = p; }

  void CarregaDadosItemLancamento(TCustomEdit* prCodEmp, TCustomEdit* prChave, TCustomEdit* prOrdem,
                                  TCustomEdit* prVlrContab);
  void Show();
  static void ClickBotaoImportacao(TComponent* prSender, TDAOFactory* prDAOMaster);
  void ShowGridImportacao(TComponent* prSender, TDAOFactory* prDAO);

  Currency GetTotalAntecipacao(int prOrdem, bool prDaoBanco);
  double GetTotalVLRANTECIP(int prOrdem);
  void GerarAutomaticoC195C197();

private:
  TCustomEdit* FCodEmpMGR = nullptr;
  TCustomEdit* FChaveMGR = nullptr;
  TCustomEdit* FOrdemMGR = nullptr;
  TCustomEdit* FVlrContabMGR = nullptr;
  TOKA_EMP_TC195PADRAOMGR* FDAOC195 = nullptr;
  std::string FCodigoAjuste;
};

struct TDadosEmpRef {
  bool FCALCANTICMS = false;
  bool FCONSIPIBC = false;
};

// Computes and appends the anticipation row of one imported item or product line
// (InicializaVariaveis, the inputs, SetRegistro). Integers not given hold -1, amounts and rates
// -1.0000, texts "#", codes 0, the emission date -1.
class TImportacaoAntecipacaoImposto : public TComponent {
  KVT_CLASS(TImportacaoAntecipacaoImposto, TComponent)

public:
  explicit TImportacaoAntecipacaoImposto(TComponent* prOwner);
  ~TImportacaoAntecipacaoImposto() override;

  void InicializaVariaveis();
  void SetCODEMP_Lay(int p) { FCODEMP = p; }
  void SetCHAVE_Lay(int p) { FCHAVE = p; }
  void SetORDEM_Lay(int p) { FORDEM = p; }
  void SetVLRMERC_Lay(double p) { FVLRMERC = p; }
  void SetVLRIPI_Lay(double p) { FVLRIPI = p; }
  void SetVLROUTDESP_Lay(double p) { FVLROUTDESP = p; }
  void SetVLRFRETE_Lay(double p) { FVLRFRETE = p; }
  void SetALIQORIGEM_Lay(double p) { FALIQORIGEM = p; }
  void SetICMSORIGEM_Lay(double p) { FICMSORIGEM = p; }
  void SetALIQINTERNA_Lay(double p) { FALIQINTERNA = p; }
  void SetEXCLUICMS_Lay(double p) { FEXCLUICMS = p; }
  void SetINCLUICMSINTERNO_Lay(double p) { FINCLUICMSINTERNO = p; }
  void SetDIFINTERNO_Lay(double p) { FDIFINTERNO = p; }
  void SetALIQFEM_Lay(double p) { FALIQFEM = p; }
  void SetVLRFEM_Lay(double p) { FVLRFEM = p; }
  void SetIMPRECOLHER_Lay(double p) { FIMPRECOLHER = p; }
  void SetVLRICMS_Lay(double p) { FVLRICMS = p; }
  void SetCODNAT(int p) { FCODNAT = p; }
  void SetCODTER(int p) { FCODTER = p; }
  void SetCNPJTER(const std::string& p) { FCNPJTER = p; }
  void SetUFTER(const std::string& p) { FUFTER = p; }
  void SetUFEMP(const std::string& p) { FUFEMP = p; }
  void SetDataEmissao(TDateTime p) { FDataEmissao = p; }
  void SetDAOAntImposto(TOKA_EMP_TMOVENTANTIMPMGR* p) { FDAOAntImposto = p; }
  TOKA_EMP_TMOVENTANTIMPMGR* GetDAOAntImposto() const { return FDAOAntImposto; }

  void SetRegistro();

  bool EmpresaLancaAntecipacaoImposto();
  bool CFOPLancaAntecipacaoImposto();
  bool GetAliquotaInterna();
  bool GetAliquotaOrigem();
  std::string GetChaveDicEmp() const;

private:
  bool FCONSIPIBCAtual = false;
  int FCODEMP = -1, FCHAVE = -1, FORDEM = -1;
  double FVLRMERC = -1, FVLRIPI = -1, FVLROUTDESP = -1, FVLRFRETE = -1, FALIQORIGEM = -1, FICMSORIGEM = -1,
         FALIQINTERNA = -1, FEXCLUICMS = -1, FINCLUICMSINTERNO = -1, FDIFINTERNO = -1, FALIQFEM = -1, FVLRFEM = -1,
         FIMPRECOLHER = -1, FVLRICMS = -1;
  int FCODNAT = 0, FCODTER = 0;
  std::string FCNPJTER = "#", FUFTER = "#", FUFEMP = "#";
  TDateTime FDataEmissao = TDateTime(-1);
  TOKA_EMP_TMOVENTANTIMPMGR* FDAOAntImposto = nullptr;
  std::map<int, bool> FNaturezas;
  std::map<std::string, TDadosEmpRef> FEmpresas;
  std::map<std::string, int> FOrdensAnt;
};

}  // namespace escrita
