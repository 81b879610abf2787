#pragma once
// TDaoAgregadoSped: for one company of one EFD ICMS/IPI export run, the options of the run and the
// datasets the block writers read: the company row, the cities, and the entries or the exits of
// the period with their item lines, per-register data, participants and accounts; and the holders
// of the document datasets (TDaoLan, TDaoPar, TDaoPro).

#include <string>

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TEmpresasMGR;
class TOKA_INT_TSPEDICMSMGR;
class TStringListSQL;

// What the run is for: a normal export; the documents of a CFOP segregation (only those listed in
// TMP_CHAVE_SEGREG_CFOP of the connection); a consultation of entries.
enum TContextoExportacaoSped : int { cesNormal, cesSegregacao, cesConsultaEntradas };

// The documents' product lines.
class TDaoPro : public TDAOFactory {
  KVT_CLASS(TDaoPro, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  bool Inicializa() override;
  TDAOFactory* FSource = nullptr;  // owned (component child) when set
};

class TDaoPar : public TDAOFactory {
  KVT_CLASS(TDaoPar, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  bool Inicializa() override;
  TDAOFactory* FSource = nullptr;  // owned (component child) when set
};

// The entries or the exits of the period, one row per item line, the rows of one document together;
// with the detail datasets the blocks load beside it (owned: each is a component child).
class TDaoLan : public TDAOFactory {
  KVT_CLASS(TDaoLan, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  bool Inicializa() override;

  TDaoPro* DAOPro() const { return FDAOPro; }
  void SetDAOPro(TDaoPro* prDao) { FDAOPro = prDao; }
  TDaoPar* DaoPar() const { return FDaoPar; }
  void SetDaoPar(TDaoPar* prDao) { FDaoPar = prDao; }
  TDAOFactory* DaoVlTran() const { return FDaoVlTran; }
  void SetDaoVlTran(TDAOFactory* prDao) { FDaoVlTran = prDao; }
  TDAOFactory* DaoC590() const { return FDaoC590; }
  void SetDaoC590(TDAOFactory* prDao) { FDaoC590 = prDao; }
  TDAOFactory* DaoD590Ent() const { return FDaoD590Ent; }
  void SetDaoD590Ent(TDAOFactory* prDao) { FDaoD590Ent = prDao; }
  TDAOFactory* DaoD530Sai() const { return FDaoD530Sai; }
  void SetDaoD530Sai(TDAOFactory* prDao) { FDaoD530Sai = prDao; }
  TDAOFactory* DaoD600() const { return FDAOD600; }
  void SetDaoD600(TDAOFactory* prDao) { FDAOD600 = prDao; }
  TDAOFactory* DaoD610() const { return FDAOD610; }
  void SetDaoD610(TDAOFactory* prDao) { FDAOD610 = prDao; }

private:
  TDaoPro* FDAOPro = nullptr;
  TDaoPar* FDaoPar = nullptr;
  TDAOFactory* FDaoVlTran = nullptr;
  TDAOFactory* FDaoC590 = nullptr;
  TDAOFactory* FDaoD530Sai = nullptr;
  TDAOFactory* FDaoD590Ent = nullptr;
  TDAOFactory* FDAOD600 = nullptr;
  TDAOFactory* FDAOD610 = nullptr;
  TDAOFactory* FSource = nullptr;
};

class TDaoAgregadoSped : public TComponent {
  KVT_CLASS(TDaoAgregadoSped, TComponent)

public:
  // prCodEmp: the current row of the run's company list (BDCODEMP, BDCODPLAPADRAO, BDCODCENTROS),
  // read once here.
  TDaoAgregadoSped(TComponent* AOwner, int prFinalidade, int prPeriodoApuracao, int prMotivoInventario,
                   TDateTime prDataIni, TDateTime prDataFim, TDateTime prDataInv, TDAOFactory* prCodEmp);
  ~TDaoAgregadoSped() override;

  // Frees the per-pass datasets (the documents and the blocks' own), and with prFreeTotal also the
  // company, the cities and the registry datasets.
  void SetDestroyDaoLan(bool prFreeTotal);

  // The company row at the period's end month (SP_CONSULTAEMPRESAS_SIS); reads the profile,
  // activity, IPI configuration and C490 generation from it.
  void SetDAOEmpresa();
  // Every city with its state, read whole once.
  void SetDAOCidade();
  // "9999999" abroad (prex, or a city of state "EX"), the city's IBGE code, or "" for an unknown city.
  std::string GetCidadeIBGE(int prcodcid, bool prex);
  // "Empresa <code> - " when the run exports more than one company, else empty.
  std::string fInconsistenciaEmpresa() const;

  // The entries of the period (their item lines; an entry without items is not read).
  void SetDAOLancamentoEntrada();
  // The exits of the period (an exit without items gives one row); frees the entries first.
  void SetDAOLancamentoSaida();

  // ---- options and state ----
  int QuantEmp() const { return FQuantEmp; }
  void SetQuantEmp(int prQuant) { FQuantEmp = prQuant; }
  TOKA_INT_TSPEDICMSMGR* ConfExpSped() const { return FConfExpSped; }
  void SetConfExpSped(TOKA_INT_TSPEDICMSMGR* prConf) { FConfExpSped = prConf; }
  bool BlocoD() const { return FBlocoD; }
  void SetBlocoD(bool prBlocoD) { FBlocoD = prBlocoD; }
  TContextoExportacaoSped Contexto() const { return FContexto; }
  void SetContexto(TContextoExportacaoSped prContexto) { FContexto = prContexto; }
  // The company code of the company row when loaded, else the run's.
  int CodEmpEmpresa();

  std::string FSQL;
  int FCodEmp = 0;
  int FCodPlanoPadrao = 0;
  int FCodPlanoCC = 0;
  int FFinalidade = 0;
  int FPerfil = 0;  // 0 A, 1 B, 2 C
  int FPeriodoApuracao = 0;
  int FAtividade = 0;
  int FconfIpi = 0;
  int FMotivoInventario = 0;
  TDateTime FDataInventario;
  TDateTime FDataIni;
  TDateTime FDataFim;
  TStringListSQL* FListaSQL = nullptr;  // owned
  TEmpresasMGR* FDAOEmpresa = nullptr;  // owned (component child) when loaded
  TDAOFactory* FDAOCidade = nullptr;    // owned (component child) when loaded
  TDAOFactory* FDAOPROREF = nullptr;
  TDAOFactory* FDAOUNIMED = nullptr;
  TDaoLan* FDAOLan = nullptr;
  TDAOFactory* FDAOMRC = nullptr;
  TDAOFactory* FDAOICMS = nullptr;
  TDAOFactory* FDAOICMSST = nullptr;
  TDAOFactory* FDaoICMSDifAliq = nullptr;
  TDAOFactory* FDAOGER = nullptr;
  TDAOFactory* FDAOMovInv = nullptr;
  TDAOFactory* FDaoInfComPesqLan = nullptr;
  TDAOFactory* FDAODocUtiliz = nullptr;
  TDAOFactory* FDAOCombustivel = nullptr;
  TDAOFactory* FDAOMovEXP = nullptr;
  TDAOFactory* FDAOMovEXPNFSAI = nullptr;
  TDAOFactory* FDAOMovEXPINDIRETA = nullptr;
  TDAOFactory* FDAO1400 = nullptr;
  TDAOFactory* FDAO1250 = nullptr;
  TDAOFactory* FDAO1255 = nullptr;
  TDAOFactory* FDAO1200 = nullptr;
  TDAOFactory* FDAO1210 = nullptr;
  TDAOFactory* FDAOINCENTFISCAIS = nullptr;
  TDAOFactory* FDAOBlocoG = nullptr;
  TDAOFactory* FDAOBlocoK = nullptr;
  bool FGerarC490aPartirDoC425 = false;

private:
  int FQuantEmp = 1;
  TOKA_INT_TSPEDICMSMGR* FConfExpSped = nullptr;  // not owned
  bool FBlocoD = false;
  TContextoExportacaoSped FContexto = cesNormal;

  // The main query of the entries (prSaida false) or exits, with the key range of step 1.
  void AbreLancamentos(bool prSaida);
};

}  // namespace escrita
