#pragma once
// Rate-differential (DIFAL) rows of entry items by the simple method (OKA_EMP_TMOVENTDIFALIQ,
// OKA_EMP_TMOVSAIDIFALIQ): base, origin and destination rates and the differential value of each pair
// of rates of an item; the importer that writes one row per imported product line, and the state
// adjustment codes (SC, RJ, MG, SP) that a row launches as automatic C195/C197 rows.

#include <map>
#include <memory>
#include <string>

#include "entries/taxes/uLancaC197DifAliq.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TCustomEdit;
class TStringList;
class TOKA_EMP_TC195PADRAOMGR;

// The RJ split of a differential: the DIFAL part and the 2 % FCP part with their codes.
struct TC197RJ {
  std::string AjusteDifAliq;
  std::string AjusteFCP;
  double DifAliq = 0;
  double FCP = 0;
};

// CFOPs of the RJ differential: use and consumption first, fixed assets after.
inline constexpr int C_CFOPS_RJ[15] = {2407, 2556, 2557, 2653, 2662, 3556, 3653, 2406,
                                       2551, 2552, 2553, 2554, 2555, 3551, 3553};

namespace difaliq_regras {
// Whether the CFOP is in the SC list; when it is, prCodigo takes the SC code (prImportadorSimples:
// the codes of the simple importer). With prListaRJ the RJ CFOPs are the list.
bool VerificaCFOP(int prCFOP, const std::string& prUF, bool prImportadorSimples, bool prListaRJ,
                  std::string& prCodigo);
// The RJ code of the DIFAL part of a CFOP ("" when it is not an RJ CFOP).
std::string CodigoRJ(int prCFOP);
// The first four digits of a nature code as a CFOP (0 when it has fewer).
int CFOPdaNatureza(const std::string& prCodNat);
// Sum of prCampo over the rows of item prOrdem: in an import the rows held (every item with prOrdem
// 0) of the parent's entry; else, unless prDaoBanco, the rows held; else prSomaSQL (the stored rows of
// the parent's entry, its column BDVLRTOT) when the parent has a row; 0 otherwise.
double TotalItem(TDAOFactory& prDAO, int prOrdem, bool prDaoBanco, const char* prCampo, const std::string& prSomaSQL);
}  // namespace difaliq_regras

class TOKA_EMP_TMOVPADRAODIFALIQ : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVPADRAODIFALIQ, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(ORDEMDIFALIQ)
  KVT_COLUNA_FLOAT(BCDIFENTALIQ)
  KVT_COLUNA_FLOAT(ALIQORIDIFENTALIQ)
  KVT_COLUNA_FLOAT(ALIQDESDIFENTALIQ)
  KVT_COLUNA_FLOAT(VLRDIFENTALIQ)
  bool Inicializa() override;
};

class TOKA_EMP_TMOVPADRAODIFALIQMGR : public TOKA_EMP_TMOVPADRAODIFALIQ {
  KVT_CLASS(TOKA_EMP_TMOVPADRAODIFALIQMGR, TOKA_EMP_TMOVPADRAODIFALIQ)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAODIFALIQ)

  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  virtual std::string GetIndexFieldNamesEspecifico();
  bool Inicializa() override;
  bool GravaTemporarioNaBase() override { return true; }

  void SetCODEMPMGR(TCustomEdit* p) { FCODEMPMGR = p; }
  TCustomEdit* GetCODEMPMGR() const { return FCODEMPMGR; }
  void SetCHAVEMGR(TCustomEdit* p) { FCHAVEMGR = p; }
  TCustomEdit* GetCHAVEMGR() const { return FCHAVEMGR; }
  void SetORDEMMGR(TCustomEdit* p) { FORDEMMGR = p; }
  TCustomEdit* GetORDEMMGR() const { return FORDEMMGR; }
  void SetVLRCONTABMGR(TCustomEdit* p) { FVLRCONTABMGR = p; }
  TCustomEdit* GetVLRCONTABMGR() const { return FVLRCONTABMGR; }
  void SetNOMEEMPRESAMGR(TCustomEdit* p) { FNOMEEMPRESAMGR = p; }
  TCustomEdit* GetNOMEEMPRESAMGR() const { return FNOMEEMPRESAMGR; }
  void SetCODNATMGR(TCustomEdit* p) { FCODNATMGR = p; }
  TCustomEdit* GetCODNATMGR() const { return FCODNATMGR; }
  void SetDAOC195(TOKA_EMP_TC195PADRAOMGR* p) { FEstado.DAOC195 = p; }
  TOKA_EMP_TC195PADRAOMGR* GetDAOC195() const { return FEstado.DAOC195; }
  void SetOrdemC195(int p) { FEstado.OrdemC195 = p; }
  int GetOrdemC195() const { return FEstado.OrdemC195; }
  void SetOrdemC197(int p) { FEstado.OrdemC197 = p; }
  int GetOrdemC197() const { return FEstado.OrdemC197; }
  void SetScriptsAuxiliaresAfterPost(TStringList* p) { FEstado.Scripts = p; }
  void SetConfirmandoLancManual(bool p) { FEstado.ConfirmandoLancManual = p; }
  bool GetConfirmandoLancManual() const { return FEstado.ConfirmandoLancManual; }
  const std::string& GetCodAjusteSC() const { return FEstado.CodAjusteSC; }

  // Copies the held edits into the screen's (key and item order 0 when the held edit is empty).
  void CarregaDadosItemLancamento(TCustomEdit* prCODEMP, TCustomEdit* prCHAVE, TCustomEdit* prORDEM,
                                  TCustomEdit* prVLRCONTAB, TCustomEdit* prNOMEEMPRESA);
  void Show(TComponent* prSender);
  // Sum of the differential values of one item (every item with prOrdem 0 in an import).
  double GetTotalVLRDIFENTALIQ(int prOrdem, bool prDaoBanco);
  void LimparListaImportacao() { FEstado.LimparListaImportacao(); }

  // State rules (SC list, RJ split, MG double base).
  bool VerificaCFOPC197(const std::string& prUF);
  TC197RJ CalcularC197RJ(const std::string& prCodNat, double prAliquota, double prValorCalculo);
  static double GetValorBCAjustadoMG(double& prVlrDifAjustado, double prVlrBC, double prAliqOrigem,
                                     double prAliqDestino);

  // Writers of the automatic C195/C197 rows of the current differential row.
  void LancaC197AutIMP(const std::string& prSigla, double prValor, const std::string& prCodAjuste, int prTipo,
                       double prBaseCalculo);
  void LancaC197Aut(const std::string& prSigla, double prValor, const std::string& prCodAjuste);
  void LancaC197LanManual(const std::string& prSigla, double prValor, const std::string& prCodAjuste, int prTipo,
                          double prBaseCalculo);
  void LimpaScriptsAuxiliaresAfterPost(const std::string& prMarcador);

private:
  TLinhaC197DifAliq LinhaAtual(bool prParaScript);

  TCustomEdit* FCODEMPMGR = nullptr;
  TCustomEdit* FCHAVEMGR = nullptr;
  TCustomEdit* FORDEMMGR = nullptr;
  TCustomEdit* FVLRCONTABMGR = nullptr;
  TCustomEdit* FNOMEEMPRESAMGR = nullptr;
  TCustomEdit* FCODNATMGR = nullptr;
  TEstadoC197DifAliq FEstado;
};

class TOKA_EMP_TMOVENTDIFALIQMGR : public TOKA_EMP_TMOVPADRAODIFALIQMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTDIFALIQMGR, TOKA_EMP_TMOVPADRAODIFALIQMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAODIFALIQMGR)
  static TOKA_EMP_TMOVENTDIFALIQMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  // Deletes from prDAO every row of the company, key and item order.
  static void DeleteTodasAntecipacao(TDAOFactory* prDAO, int prCodEmp, int prOrdem, int prChave);
};

class TOKA_EMP_TMOVSAIDIFALIQMGR : public TOKA_EMP_TMOVPADRAODIFALIQMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIDIFALIQMGR, TOKA_EMP_TMOVPADRAODIFALIQMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAODIFALIQMGR)
  static TOKA_EMP_TMOVSAIDIFALIQMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                               bool prHugeFileForTpIntegracao = false);
};

// Writes one differential row per imported product line (InicializaVariaveis, the inputs, SetRegistro).
// Inputs not given hold -1 (integers) or -1.0000 (amounts and rates).
class TImportacaoDifAliqPadrao {
public:
  explicit TImportacaoDifAliqPadrao(TComponent* prOwner);
  ~TImportacaoDifAliqPadrao();

  TOKA_EMP_TMOVPADRAODIFALIQMGR* DAODifAliq = nullptr;
  bool ImpPadraoKVT = false;
  int CODEMP_Lay = -1;
  int CHAVE_Lay = -1;
  int ORDEM_Lay = -1;
  std::string CODNAT_Lay;
  std::string CSTICMS_Lay;
  int ORDEMDIFALIQ_Lay = -1;
  double BCDIFENTALIQ_Lay = -1;
  double VLRITEMDIFENTALIQ_Lay = -1;
  double ALIQORIDIFENTALIQ_Lay = -1;
  double ALIQDESDIFENTALIQ_Lay = -1;
  double VLRDIFENTALIQ_Lay = -1;
  int CODUFTer = 0;
  int TipoDifAliq = -1;
  TOKA_EMP_TC195PADRAOMGR* OKA_EMP_TC195DAO = nullptr;
  std::string SiglaUF;
  int CodConfSped = 0;
  std::string UFTER_LAY;
  bool IsDifAliqQuatroPorc = false;
  bool IsAltCFOPGridImp = false;

  void InicializaVariaveis();
  void SetRegistro(bool prGerarC197Automatico);
  bool CamposChavesPreenchidos(bool prMostraMsg);
  bool VerificaCFOPC197();
  const std::string& GetCodAjusteSC() const { return FCodAjusteSC; }
  // The company's state code found with the destination rate (0 before).
  int GetCodUFEmpresa() const { return FCodUFEmpresa; }

  double GetValorParaCalculo() const;
  bool CFOPLancaDiferencialAliquota(const std::string& prCodNat);
  bool GetAliquotaDestino();
  bool GetAliquotaOrigem();
  int GetOrdemDiferencialAliquota();
  double CalculaDiferencialAliquota();
  void LancarC197AutRJ();

private:
  void LancaAjustesEstado();

  TComponent* FOwner;
  std::map<std::string, int> FListaOrdens;
  std::map<std::string, bool> FListaNaturezas;
  std::string FCodAjusteSC;
  int FCodUFEmpresa = 0;
};

}  // namespace escrita
