#pragma once
// The CT-e variant of the import by access key. The web base runs the key list, the certificate,
// the routes and the review hand-off; this class reads each key's page list (the CT-e page reader)
// from the company's point of view: an annulment it issued is an entry whose participant is the
// taker, one it issued is an exit, one where it is the receiver, sender, dispatcher or taker is an
// entry (only as taker with the plan's option), one of another company is ignored (or, with the
// company's option, a subcontracted exit). Each CT-e becomes its participants, one header with its
// cancellation state, one item line (with the ICMS anticipation of entries), and its transport
// data: D100 (and, for exits, D130, D160 and D162) for a company with an ICMS SPED configuration,
// else the Sintegra transport data and carried goods of exits. NF-e keys among the carried
// documents are queued for the cargo completion from the NF-e portal. The review of CT-e imports
// confirms what the run staged (TUtilImportacao_CTeWeb_Treeview).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "import/cte/uImportacaoCTeWebPagina.h"
#include "import/cte/uImportacaoMovEntSaiWebMGR.h"
#include "import/framework/uUtilImportacao_Variantes_Treeview.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TNaturezaOperacaoMGR;
class TLancamentoItemSaidaMGR;
class TImportacaoItemLancamentoSaida;
class TImportacaoItemLancamentoEntSai;
class TOKA_EMP_TD100ENTMGR;
class TOKA_EMP_TD100SAIMGR;
class TOKA_EMP_TD130COMPLCONMGR;
class TOKA_EMP_TD160CARGATRANSMGR;
class TOKA_EMP_TD162DOCFISMGR;
class TOKA_EMP_TMOVSAICTRMGR;
class TOKA_EMP_TMOVSAICARTRMGR;
class TOKA_EMP_TD195ENTMGR;
class TOKA_EMP_TD195SAIMGR;
class TObservacaoMGR;
class TOKA_EMP_TPLANILHASNDEBMGR;
class TImportacaoD100Ent;
class TImportacaoD100Sai;
class TImportacaoD100Padrao;
class TImportacaoMovSaiD130;
class TImportacaoMovSaiD160;
class TImportacaoMovSaiD162;
class TImportacaoMovSaiCarTr;
class TImportacaoAntecipacaoImposto;
class TImportacaoAntecipacaoPR;
class TStringListChavesNFEOutrasInfo;
class TFontePaginasNFe;

class TImportacaoMovEntSaiWebCTeMGR : public TImportacaoMovEntSaiWebMGR {
  KVT_CLASS(TImportacaoMovEntSaiWebCTeMGR, TImportacaoMovEntSaiWebMGR)

public:
  explicit TImportacaoMovEntSaiWebCTeMGR(TComponent* prOwner);
  ~TImportacaoMovEntSaiWebCTeMGR() override;

  // The base's run; the keys of CT-e that raised while they were written stay in the list.
  void Execute() override;

  // The national portal's CT-e query pages (for the host) and the number of tab elements.
  static std::string GetURLcompleta();
  static std::string GetURLprincipal();
  static int GetQuantidadeElementos() { return 11; }

  // The configured actions on inconsistencies of the company (not owned): its BDENTNAOIMPCTETOM
  // makes entries only of the CT-e the company took.
  void SetAcoesInconsistenciaDAO(TDAOFactory* prDAO) { FAcoesInconsistencia = prDAO; }
  // The NF-e portal's pages for the cargo completion (borrowed; none: no completion) and whether
  // its captcha is typed by hand.
  void SetFontePaginasCarga(TFontePaginasNFe* prFonte) { FFonteCarga = prFonte; }
  void SetCaptchaNFeManual(bool prValor) { FCaptchaNFeManual = prValor; }

  // ---- The current CT-e (read by the review and the tests) -------------------------------------
  const TListaPaginaCTe& GetSLRetorno() const { return FSLRetorno; }
  const std::string& GetModeloAtual() const { return FModelo; }
  TStringListChavesNFEOutrasInfo* GetChavesNFeCarga() const { return FStringListChavesNFECarga.get(); }
  // Entry, exit or not the company's; sets the participant's tab, CIF/FOB and subcontracting.
  TTipoImpNota GetTipoNFe();
  bool CTEAnulacao(const std::string& prCFOP, const std::string& prCNPJEmi) const;
  int GetTipoAbaTer() const { return FTipoAbaTer; }
  int GetCIFFOB() const { return FCIFFOB; }
  bool GetNotaSubcontratada() const { return FNotaSubcontratada; }

  // ---- Rules of the page (pure) ------------------------------------------------------------------
  // The entry nature of an issuer's one (7 digits): 7358000 → 3353000, 7 → 3, 6 → 2, 5 → 1.
  static std::string SetDadosItens_SetCFOP(const std::string& prCodNat);
  // A page amount: "1.234,56", "1234.56", "12 %" (0 when not a number).
  static Currency ValorPagina(const std::string& prTexto);
  // The D100 freight indicator of the relation to the cargo and the issue date.
  static int RetornaIndicesCorretos(const std::string& prRelacao, TDateTime prEmissao);
  // The toll of components 1 to 10 of the totals named exactly "PEDAGIO".
  static Currency GetVlrPedagioCTR(const TListaPaginaCTe& prLista);

  // The review's re-keying of the session's exits whose participant is new in the run.
  void ReChaveiaParticipantesSaidas(TDAOFactory* prParticipantes);
  // At the confirmation: the observations the state plans generated go to the registry and the
  // D195 rows that name them take their registry codes.
  void GravaObservacoesGeradas();
  // The review's managers: the base's, then the Simples Nacional debit sheet when it has rows.
  std::vector<TDAOFactory*> GetListaDAOImportacao() override;

  // ---- Managers and writers of the transport data (owned by the run) ---------------------------
  TNaturezaOperacaoMGR* FNaturezaDAO = nullptr;
  TLancamentoItemSaidaMGR* FLancamentoItemSaidaDAO = nullptr;
  TImportacaoItemLancamentoSaida* FImportacaoItemLancSai = nullptr;
  TOKA_EMP_TD100ENTMGR* FOKA_EMP_TD100ENTDAO = nullptr;
  TOKA_EMP_TD100SAIMGR* FOKA_EMP_TD100SAIDAO = nullptr;
  TOKA_EMP_TD130COMPLCONMGR* FD130DAO = nullptr;
  // The D130 columns naming a participant, each checked by the review against the run's participants.
  std::map<std::string, TDAOFactory*> FListaD130Participantes;
  TOKA_EMP_TD160CARGATRANSMGR* FD160DAO = nullptr;
  TOKA_EMP_TD162DOCFISMGR* FD162DAO = nullptr;
  TOKA_EMP_TMOVSAICTRMGR* FSintegraCTRDAO = nullptr;
  TOKA_EMP_TMOVSAICARTRMGR* FSintegraCarTrDAO = nullptr;
  TImportacaoD100Ent* FImportacaoD100Ent = nullptr;
  TImportacaoD100Sai* FImportacaoD100Sai = nullptr;
  TImportacaoMovSaiD130* FImportacaoD130Sai = nullptr;
  TImportacaoMovSaiD160* FImportacaoD160Sai = nullptr;
  TImportacaoMovSaiD162* FImportacaoD162Sai = nullptr;
  TImportacaoMovSaiCarTr* FImportacaoCarTrSai = nullptr;
  TImportacaoAntecipacaoImposto* FImportacaoAntecipacaoImposto = nullptr;
  TImportacaoAntecipacaoPR* FImportacaoAntecipacaoImpostoPR = nullptr;
  // D195/D197 rows the state plans of the item line write (entries held, exits in the session),
  // the observations they generate (staged in the session) and the exits' Simples Nacional debit
  // sheet (transport annulments).
  TOKA_EMP_TD195ENTMGR* FOKA_EMP_TD195ENTDAO = nullptr;
  TOKA_EMP_TD195SAIMGR* FOKA_EMP_TD195SAIDAO = nullptr;
  TObservacaoMGR* FObservacaoDAO = nullptr;
  TOKA_EMP_TPLANILHASNDEBMGR* FOKA_EMP_TPLANILHASNDEBDAO = nullptr;

protected:
  void CriaDAONodos() override;
  void InicializaVariaveis() override;
  void CarregaDAO() override;
  bool fVerificaNotaCancelada() override;
  // The CT-e natures follow their own mirror (SetDadosItens_SetCFOP), never the base's.
  bool PassarCFOP5(int) override { return false; }
  TModeloPortal GetModelo() override { return TModeloPortal::CTe; }
  TTipoDFeWeb GetTipoDFe() override { return TTipoDFeWeb::ttdCTe; }
  void SetDadosFinais() override;
  // The base's final flush, then the debit sheet rows into the exits' session.
  void CheckWrite() override;

private:
  // A participant of the CT-e as registered from its tab.
  struct TParticipanteWeb {
    int Codigo = 0;
    int AltCodigo = 1;
    std::string CNPJ, IE, Nome, UF;
  };

  void LeDadosEmpresa();
  void CarregaCTe();
  // Takes back every row the current CT-e wrote (one that raised).
  void DesfazDocumento();
  TParticipanteWeb SetParticipante(int prAba);
  void SetDadosParticipante();
  bool SetDadosNotas();
  void SetDadosItens();
  void SetAntecipacaoImpostoCTe(TImportacaoItemLancamentoEntSai* prItem);
  void ImportacaoSped();
  void ImportacaoSintegra();
  void SetDadosD100();
  void SetDadosD130();
  void SetDadosD160();
  void SetDadosD162();
  void SetDadosConhecimentoTransporte();
  void SetDadosCargaTransportada();
  void FilaChaveNFe(int prSessao, int prOrdemD160, const std::string& prChave);
  // Origin and destination cities on a D100 (0), D130 (1) or D160 (2) writer.
  void PreencheCidadeOrigemDestino(TObject* prObj, int prTipoWriter);
  void BuscarDadosCargaNFE();
  // Weights of the cargo's measures (net, gross).
  void PesosCarga(Currency& prLiquido, Currency& prBruto) const;
  std::string Campo(const std::string& prRotulo) const { return FSLRetorno.GetCampoSL(prRotulo); }
  std::string CampoAba(int prAba, const std::string& prRotulo) const {
    return FSLRetorno.GetCampoSL(TListaPaginaCTe::GetAbaType_for_Nr(prAba) + prRotulo);
  }
  std::string CampoLinha(int prAba, const std::string& prRotulo, int prLinha) const {
    return CampoAba(prAba, prRotulo + "(" + std::to_string(prLinha) + ")");
  }
  Currency Valor(const std::string& prAntigo, const std::string& prNovo, int prAba) const {
    return ValorPagina(FSLRetorno.GetConteudoLeiaute(prAntigo, prNovo, prAba));
  }
  TDateTime DataEmissao() const;
  int ChaveAtual() const;

  TListaPaginaCTe FSLRetorno;
  std::string FModelo;
  std::unique_ptr<TStringListChavesNFEOutrasInfo> FStringListChavesNFECarga;
  TDAOFactory* FAcoesInconsistencia = nullptr;
  TFontePaginasNFe* FFonteCarga = nullptr;
  bool FCaptchaNFeManual = false;
  std::vector<TObject*> FCriadosCTe;
  std::vector<std::string> FChavesFalhas;

  // Company data of the run.
  bool FSpedICMS = false;
  bool FImportarCTeSai = false;
  bool FEntNaoImpCTeTom = false;
  int FAntecipICMSCT = 2;
  bool FCalcAntICMS = false;

  // The current CT-e.
  int FTipoAbaTer = 0;
  int FCIFFOB = 0;
  bool FNotaSubcontratada = false;
  TParticipanteWeb FRemetente, FDestinatario, FParticipante;
  int FChaveNota = 0;
  bool FNotaEscrita = false;
  bool FSaidaExistia = false;
};

// The confirmation of a CT-e web run: the CT-e review, and the session's exits take the keys of their
// new participants.
class TUtilImportacao_CTeWeb_Treeview : public TUtilImportacao_CTe_Treeview {
  KVT_CLASS(TUtilImportacao_CTeWeb_Treeview, TUtilImportacao_CTe_Treeview)

public:
  TUtilImportacao_CTeWeb_Treeview(TComponent* prOwner, TImportacaoMovEntSaiWebCTeMGR* prImportador)
      : TUtilImportacao_CTe_Treeview(prOwner), FImportador(prImportador) {}

protected:
  void GetAposChaveServidor() override;

private:
  TImportacaoMovEntSaiWebCTeMGR* FImportador;
};

}  // namespace escrita
