#pragma once
// Import of NF-e and CT-e by access key through the portal pages: the shared base of the NF-e and
// CT-e web importers. The host gives it the company, the period and a list of keys and runs
// Execute: the period-archiving guard, the company's certificate (read into memory for the run and
// dropped at its end, whatever happens), the route of each key (the plain portal client or the
// browser), bounded retries, the managers and writers the subclasses fill, the stored-key filter,
// the cancellations found on the way and the review hand-off. The entry header managers it owns
// take the range of the period locks of a checking run from its date edits.
//
// Pages come from injected sources: the portal client (HTTP route) and the browser (browser route).
// Without a source for the route a key takes, the key stays in the list with an informative item.

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "import/nfe/uCarregaDadosOutrasInfoNFEPadrao.h"
#include "platform/kvt/CertificadoEmpresa.h"
#include "platform/kvt/dao/ImportacaoPadraoKVT.h"
#include "platform/rtl/Component.h"

namespace escrita {

class TEditData;
class TDAOFactory;
class TClientDataSet;
class TInconsistencias_KVT;
class TfrStatusProcesso;
class TLancamentoEntradaMGR;
class TLancamentoSaidaMGR;
class TMovParEntMGR;
class TMovParSaiMGR;
class TTERCEIROMGR;
class TTPARGERMGR;
class TOKA_BASE_TVINCMODESPMGR;
class TLancamentoItemEntradaMGR;
class TImportacaoCadTerceiros;
class TImportacaoLancamentoEntrada;
class TImportacaoLancamentoSaida;
class TImportacaoItemLancamentoEntrada;

enum class TModeloPortal { Nenhum, NFe, CTe };
enum class TTipoDFeWeb { ttdNFe, ttdCTe, ttdOutro };

// The answer of the portal client for one key.
struct TResultadoBuscaWeb {
  enum TSituacao { rbLida, rbFalha, rbErroConexao, rbCaptcha };
  TSituacao Situacao = rbFalha;
  TPaginaNFe Pagina;
  std::string Mensagem;
};

// The portal client of the HTTP route: one call per key, bounded by prLimite.
class TFonteBuscaWeb {
public:
  virtual ~TFonteBuscaWeb() = default;
  virtual TResultadoBuscaWeb Busca(const std::string& prChave, std::chrono::milliseconds prLimite) = 0;
  // The company certificate of the run (nullptr: none, or the run ended and it was dropped).
  virtual void Certificado(const struct TCertificadoEmpresa* prCertificado) { (void)prCertificado; }
};

// The route choice of the key loop, kept apart from any clock or page so that it can be followed
// step by step: a failed HTTP fetch without connection error sends the same key to the browser;
// more than 5 consecutive connection errors send the next keys to the browser; more than 50 end the
// loop; a success after 3 or more browser attempts keeps the browser for the next 16 keys (keys
// of that countdown are not counted as attempts, so it runs out).
class TRotasBuscaWeb {
public:
  enum TRota { rwNenhuma, rwHTTP, rwNavegador };
  static constexpr int cErrosParaNavegador = 5;
  static constexpr int cErrosParaParar = 50;
  static constexpr int cTentativasNavegador = 3;
  static constexpr int cChavesNavegador = 16;

  explicit TRotasBuscaWeb(bool prPortalNacional = true) : FPortalNacional(prPortalNacional) {}
  // The route of the next fetch (prMarcador: the browser is asked for from outside).
  TRota Rota(bool prMarcador) const;
  // The loop stops before the next key (too many consecutive connection errors).
  bool DeveParar() const { return FErroConexao && FErrosConexao > cErrosParaParar; }
  // Results: a fetch through prRota gave a page (prOk) or not, with a connection error or not.
  // Answers true when the same key is to be fetched again (by the browser).
  bool Resultado(TRota prRota, bool prOk, bool prErroConexao);
  // The key ended (after any repetition): moves the browser countdown on.
  void FimChave(bool prOk);

  int ErrosConexao() const { return FErrosConexao; }
  int TentativasNavegador() const { return FTentativasNavegador; }
  int Contagem() const { return FContagem; }
  bool NavegadorForcado() const { return FForcado; }

private:
  bool FPortalNacional;
  bool FForcado = false;
  bool FErroConexao = false;
  int FErrosConexao = 0;
  int FTentativasNavegador = 0;
  int FContagem = 0;
  bool FPelaContagem = false;
};

// One item of the key list the host shows: its caption is the key ("ok-" + key once imported).
struct TItemChaveWeb {
  std::string Caption;
};

class TImportacaoMovEntSaiWebMGR : public TComponent, public IPeriodoImportacao, public IImportacaoKVT {
  KVT_CLASS(TImportacaoMovEntSaiWebMGR, TComponent)

public:
  explicit TImportacaoMovEntSaiWebMGR(TComponent* prOwner);
  ~TImportacaoMovEntSaiWebMGR() override;

  // First and last date of the import (owned by the importer).
  TEditData* FEditDataIni = nullptr;
  TEditData* FEditDataFin = nullptr;
  // Optional entry reference date (moves the entries' lock start back).
  TDateTime FDataRefEnt;

  TDateTime GetDataIniPeriodo() const override;
  TDateTime GetDataFimPeriodo() const override;

  // ---- Settings of the host ---------------------------------------------------------------------
  void SetEmpresa(int prCodEmp) { FCodEmp = prCodEmp; }
  int GetEmpresa() const { return FCodEmp; }
  void SetListaChaves(std::vector<TItemChaveWeb>* prLista) { FListaChaves = prLista; }
  void SetBuscarPortalNacional(bool prBuscar) { FBuscarPortalNacional = prBuscar; }
  void SetIgnoraCertificado(bool prIgnora) { FIgnoraCertificado = prIgnora; }
  void SetInconsistencias(TInconsistencias_KVT* prLista) { FInconsistencias = prLista; }
  TInconsistencias_KVT* GetInconsistencias() const { return FInconsistencias; }
  void SetStatus(TfrStatusProcesso* prStatus) { FStatus = prStatus; }
  // Page sources (borrowed): the portal client and the browser.
  void SetFonteHTTP(TFonteBuscaWeb* prFonte) { FFonteHTTP = prFonte; }
  void SetFonteNavegador(TFontePaginasNFe* prFonte) { FFonteNavegador = prFonte; }
  // Longest wait for one page.
  void SetLimiteEspera(std::chrono::milliseconds prLimite) { FLimiteEspera = prLimite; }
  // The browser route for the whole run (the host's switch in place of a marker file).
  void SetForcaNavegador(bool prForca) { FForcaNavegador = prForca; }

  // ---- Run ----------------------------------------------------------------------------------------
  // The whole run; see the file comment. The key list keeps the keys not imported.
  virtual void Execute();
  // The certificate is held by the run (tests and the portal clients read it).
  bool CertificadoCarregado() const { return !FCertificado.Vazio(); }
  const TCertificadoEmpresa& Certificado() const { return FCertificado; }
  bool GetCancelado() const { return FCancelado; }

  // ---- Stored-key filter, cancellations, CFOP ----------------------------------------------------
  // Removes from the key list the keys already stored as an entry or an exit of the company and
  // answers how many were removed (-1 when the filter failed: reported, list unchanged).
  int DeletarChavesJaLancadas();
  const std::set<std::string>& GetChavesExcluidas() const { return FChavesNFeExcluidas; }
  // A stored note of the run's company has the key: appended to the cancellation manager of its side.
  bool ExisteNotaBase(const std::string& prChaveNFe);
  // Messages of cancellations whose note is neither in the run nor stored.
  std::vector<std::string> GetDadosNotasCanceladas();
  virtual void CancelarInutilizarLancamentos();
  // The nature (CFOP of seven digits) as the company sees it.
  int TrataCFOP(TTipoImpNota prTipoNFe, int prCFOP, const std::string& prUFTer, const std::string& prUFEmp);
  std::string GetEspecieTabela(const std::string& prModeloStr);
  bool GetNFeMesmaEmpresa(const std::string& prCNPJ) const;
  // A cancellation (or "INUT" voided range) found by a subclass.
  void AdicionaNotaCancelada(const std::string& prChave, TDateTime prDataCanc, int prModelo = 0,
                             const std::string& prSerie = "", int prNumIni = 0, int prNumFim = 0);

  // ---- Batches ------------------------------------------------------------------------------------
  void CheckWriteLancamentoSaida(bool prForce, bool prCabecalhoNF);
  // The run's log of portal failures: "<data folder>/temp/_LogImp.txt", written only when it
  // exists (emptied at 5,000 lines); the key and the failure, never a certificate or a password.
  void GravaLog(const std::string& prTexto);
  virtual void CheckWrite() { CheckWriteLancamentoSaida(true, false); }

  // ---- Import interface (review) ----------------------------------------------------------------
  void ExecutaImportacaoKVT() override { Execute(); }
  std::vector<TDAOFactory*> GetListaDAOImportacao() override;
  bool GetCanceladoKVT() const override { return FCancelado; }

  // ---- Managers and writers of a run (owned) -----------------------------------------------------
  TLancamentoEntradaMGR* FLancamentoEntradaDAO = nullptr;
  TLancamentoSaidaMGR* FLancamentoSaidaDAO = nullptr;
  TLancamentoEntradaMGR* FLancamentoEntradaCancDAO = nullptr;
  TLancamentoSaidaMGR* FLancamentoSaidaCancDAO = nullptr;
  TLancamentoSaidaMGR* FLancamentoInutDAO = nullptr;
  TLancamentoItemEntradaMGR* FLancamentoItemEntradaDAO = nullptr;
  TMovParEntMGR* FMovParEntDAO = nullptr;
  TMovParSaiMGR* FMovParSaiDAO = nullptr;
  TTERCEIROMGR* FDAOTerceiro = nullptr;
  TDAOFactory* FDAOTerRef = nullptr;
  TTPARGERMGR* FParGer = nullptr;
  TOKA_BASE_TVINCMODESPMGR* FVinculoModEsp = nullptr;
  TImportacaoLancamentoEntrada* FImportacaoLancEnt = nullptr;
  TImportacaoLancamentoSaida* FImportacaoLancSai = nullptr;
  TImportacaoItemLancamentoEntrada* FImportacaoItemLancEnt = nullptr;
  TImportacaoCadTerceiros* FImportacaoTerceiros = nullptr;
  TClientDataSet* FCdsNotaCancelada = nullptr;

  // ---- Run state the subclasses read ------------------------------------------------------------
  std::string FChaveNFe_CteAtual;
  TTipoImpNota FTipoNFe = tnEntrada;
  std::string FCNPJ_Empresa_atual;
  std::string FUFEmpresa;
  bool FVendaCooperado = false;
  // The page of the current key.
  TPaginaNFe FPaginaAtual;

protected:
  // Steps of the subclasses.
  virtual void CriaDAONodos();
  virtual void InicializaVariaveis();
  virtual void InicializaVariaveisItens() {}
  // Turns the current key's page into entries.
  virtual void CarregaDAO() {}
  // Records whether the current note is cancelled; false in the base.
  virtual bool fVerificaNotaCancelada() { return false; }
  virtual bool PassarCFOP5(int) { return false; }
  virtual TModeloPortal GetModelo() { return TModeloPortal::Nenhum; }
  virtual TTipoDFeWeb GetTipoDFe() { return TTipoDFeWeb::ttdNFe; }
  virtual void SetDadosFinais();
  // The company's automatic installments of the run's entries and exits (when it asks for them).
  void GeraParcelasAutomaticas();

  void Informa(const std::string& prMensagem);
  void Atencao(const std::string& prMensagem);
  // The run's company data and certificate.
  void LeEmpresa();
  void CarregaCertificado();

  int FCodEmp = 0;
  std::vector<TItemChaveWeb>* FListaChaves = nullptr;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  std::unique_ptr<TInconsistencias_KVT> FInconsistenciasProprias;
  TfrStatusProcesso* FStatus = nullptr;
  TFonteBuscaWeb* FFonteHTTP = nullptr;
  TFontePaginasNFe* FFonteNavegador = nullptr;
  std::chrono::milliseconds FLimiteEspera{30000};
  bool FBuscarPortalNacional = true;
  bool FIgnoraCertificado = false;
  bool FForcaNavegador = false;
  bool FCancelado = false;
  bool FImportacaoOk = false;
  int FRcLanSai = 0;
  TCertificadoEmpresa FCertificado;
  std::set<std::string> FChavesNFeExcluidas;
  std::vector<TComponent*> FCriados;

private:
  void LiberaDAO();
  // Fetches the key of the index through prRota; false when the key was not obtained.
  bool BuscaChave(size_t prIndice, TRotasBuscaWeb::TRota prRota, bool& prErroConexao);
};

}  // namespace escrita
