#include "import/cte/uImportacaoCTeWeb.h"

#include <algorithm>
#include <cmath>

#include "core/uClasses_YK.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/Observacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "entries/sped/OKA_EMP_TMOVSAICTR.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TD130COMPLCON.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "entries/sped/uOKA_EMP_TMOVSAICARTR.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTIMP.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTPR.h"
#include "import/framework/uBasesSNImportacao.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uObservacoesGeradasImportacao.h"
#include "import/nfe/uCarregaDadosCargaTranportadaNFE.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoMovSaiD110.h"
#include "import/writers/uImportacaoMovSaiD160.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/uEditData.h"
#include "simples/uOKA_EMP_TPLANILHASNDEBDBMGR.h"

namespace escrita {

namespace uImportacaoCTeWeb_ {

bool LigadaCTeWeb(const Variant& v) {
  if (v.IsNull()) return false;
  const std::string t = UpperCase(Trim(v.AsStringDef()));
  return t == "TRUE" || t == "1" || t == "S" || t == "T";
}

// A date of the page: its first ten characters (dd/mm/yyyy); none when they are not a date.
TDateTime DataPaginaCTeWeb(const std::string& prTexto) {
  TDateTime d;
  if (!TryStrToDate(Trim(prTexto).substr(0, std::min<size_t>(10, Trim(prTexto).size())), d)) return TDateTime();
  return d;
}

// The text before the first "-", trimmed ("" without "-").
std::string AntesHifenCTeWeb(const std::string& t) {
  const size_t p = t.find('-');
  return p == std::string::npos ? std::string() : Trim(t.substr(0, p));
}


}  // namespace uImportacaoCTeWeb_

using namespace uImportacaoCTeWeb_;

// ---- manager -----------------------------------------------------------------------------------------

TImportacaoMovEntSaiWebCTeMGR::TImportacaoMovEntSaiWebCTeMGR(TComponent* prOwner)
    : TImportacaoMovEntSaiWebMGR(prOwner), FStringListChavesNFECarga(std::make_unique<TStringListChavesNFEOutrasInfo>()) {}

TImportacaoMovEntSaiWebCTeMGR::~TImportacaoMovEntSaiWebCTeMGR() {
  for (auto it = FCriadosCTe.rbegin(); it != FCriadosCTe.rend(); ++it) delete *it;
}

std::string TImportacaoMovEntSaiWebCTeMGR::GetURLcompleta() {
  return "/portal/consultaCompleta.aspx?tipoConteudo=XbSeqxE8pl8=";
}

std::string TImportacaoMovEntSaiWebCTeMGR::GetURLprincipal() {
  return "/portal/consultaRecaptcha.aspx?tipoConsulta=completa&tipoConteudo=XbSeqxE8pl8=";
}

void TImportacaoMovEntSaiWebCTeMGR::LeDadosEmpresa() {
  TConexaoBanco& c = TConexaoBanco::Atual();
  FSpedICMS = FImportarCTeSai = FCalcAntICMS = false;
  FAntecipICMSCT = 2;
  const TDateTime wRef = GetDataIniPeriodo().Value > 0 ? GetDataIniPeriodo() : Now();
  TTextoSQL w("SELECT SP.BDCODCONFICMSSPED, SP.BDIMPORTARCTESAI, SP.BDANTECIPICMSCT FROM SP_CONSULTAEMPRESAS_SIS(");
  w << YearOf(wRef) * 100 + MonthOf(wRef) << ", " << FCodEmp << ", NULL) SP";
  const auto l = c.ConsultaSQL(w.Texto());
  if (!l.empty()) {
    FSpedICMS = !l[0][0].IsNull() && l[0][0].AsInteger() >= 1;
    FImportarCTeSai = LigadaCTeWeb(l[0][1]);
    FAntecipICMSCT = l[0][2].IsNull() ? 2 : l[0][2].AsInteger();
  }
  TTextoSQL a("SELECT BDCALCANTICMS FROM VW_OKA_BASE_TEMPPARINTEG WHERE BDCODEMP = ");
  a << FCodEmp;
  const auto r = c.ConsultaSQL(a.Texto());
  FCalcAntICMS = !r.empty() && LigadaCTeWeb(r[0][0]);
  FEntNaoImpCTeTom = false;
  if (FAcoesInconsistencia && FAcoesInconsistencia->Active() && FAcoesInconsistencia->RecordCount() > 0)
    if (TField* f = FAcoesInconsistencia->FindField("BDENTNAOIMPCTETOM")) FEntNaoImpCTeTom = LigadaCTeWeb(f->AsVariant());
}

void TImportacaoMovEntSaiWebCTeMGR::CriaDAONodos() {
  TImportacaoMovEntSaiWebMGR::CriaDAONodos();
  for (auto it = FCriadosCTe.rbegin(); it != FCriadosCTe.rend(); ++it) delete *it;
  FCriadosCTe.clear();
  auto wGuarda = [this](auto* prObjeto) {
    FCriadosCTe.push_back(prObjeto);
    return prObjeto;
  };
  LeEmpresa();
  LeDadosEmpresa();
  TLancamentoEntradaMGR* E = FLancamentoEntradaDAO;
  TLancamentoSaidaMGR* S = FLancamentoSaidaDAO;
  // The run's cities (the transport registers name theirs by IBGE code or by name and state).
  E->SetDAONotasExistentes(Variant(FCodEmp), "");
  S->SetDAONotasExistentes(Variant(FCodEmp), "");

  // Natures of the item writers; the exits' items in the session.
  FNaturezaDAO = wGuarda(TNaturezaOperacaoMGR::CreateMGR(this, false));
  FNaturezaDAO->CommandText("select * from OKA_BASE_TNATOP");
  FLancamentoItemEntradaDAO->SetDAONaturezaOperacao(FNaturezaDAO);
  FLancamentoItemSaidaDAO = TLancamentoItemSaidaMGR::CreateMgr(S, true, true, true);
  S->AddAggregateDAO(FLancamentoItemSaidaDAO);
  FLancamentoItemSaidaDAO->SetDAONaturezaOperacao(FNaturezaDAO);
  FImportacaoItemLancSai = wGuarda(new TImportacaoItemLancamentoSaida(this));
  FImportacaoItemLancSai->SetDAOItem(FLancamentoItemSaidaDAO);
  FImportacaoItemLancSai->SetDAOLancPadrao(S);

  // D100 of entries (held) and of exits (session) with the exits' D130, D160 and D162.
  FOKA_EMP_TD100ENTDAO = TOKA_EMP_TD100ENTMGR::CreateMgr(E, true, true);
  E->AddAggregateDAO(FOKA_EMP_TD100ENTDAO);
  FOKA_EMP_TD100SAIDAO = TOKA_EMP_TD100SAIMGR::CreateMgr(S, true, true, true);
  FD130DAO = FOKA_EMP_TD100SAIDAO->GetDAOComplConhecRodCargas();
  FD160DAO = FOKA_EMP_TD100SAIDAO->GetDAOD160CargaTrans();
  FD162DAO = FD160DAO ? FD160DAO->GetDAOD162() : nullptr;
  S->AddAggregateDAO(FOKA_EMP_TD100SAIDAO);
  for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{FD130DAO, FD160DAO, FD162DAO})
    if (d) S->AddAggregateDAO(d);

  // The entry items' Simples Nacional rows (written with each line) read the company's
  // configuration and the natures through the run's query list.
  if (TOKA_EMP_TMOVPADRAOSNMGR* sn = FLancamentoItemEntradaDAO->GetSimplesNacional())
    sn->SetObjListaDaoConsulta(wGuarda(new TObjListaDAOConsulta(this)));

  // Anticipation rows of the entries' items.
  {
    auto* a = TOKA_EMP_TMOVENTANTIMPMGR::CreateMgr(FLancamentoItemEntradaDAO, true, true);
    FLancamentoItemEntradaDAO->AddAggregateDAO(a);
    FLancamentoItemEntradaDAO->SetOKA_EMP_TMOVENTANTIMPMGR(a);
    FImportacaoAntecipacaoImposto = wGuarda(new TImportacaoAntecipacaoImposto(this));
    FImportacaoAntecipacaoImposto->SetDAOAntImposto(a);
    auto* pr = TOKA_EMP_TMOVENTANTPRMGR::CreateMgr(FLancamentoItemEntradaDAO, true, false, true);
    FLancamentoItemEntradaDAO->AddAggregateDAO(pr);
    FLancamentoItemEntradaDAO->SetAntecipacaoPR(pr);
    FImportacaoAntecipacaoImpostoPR = wGuarda(new TImportacaoAntecipacaoPR(this));
    FImportacaoAntecipacaoImpostoPR->SetDAOAntecipacao(pr);
  }

  // Sintegra transport data of the exits and their carried goods (session).
  FSintegraCTRDAO = S->GetDAOConhecimentoTransporteSintegra();
  if (FSintegraCTRDAO) {
    const auto& a = S->GetAggregates();
    if (std::find(a.begin(), a.end(), FSintegraCTRDAO) == a.end()) S->AddAggregateDAO(FSintegraCTRDAO);
  }
  FSintegraCarTrDAO = TOKA_EMP_TMOVSAICARTRMGR::CreateMgr(S, true, false, true, true);
  S->AddAggregateDAO(FSintegraCarTrDAO);
  // D195/D197 rows: the item line's state plans write them under the observations their actions
  // name (registered, or generated and staged in the session until the review confirms).
  FOKA_EMP_TD195ENTDAO = TOKA_EMP_TD195ENTMGR::CreateMGR(E, true, true);
  E->AddAggregateDAO(FOKA_EMP_TD195ENTDAO);
  FOKA_EMP_TD195SAIDAO = TOKA_EMP_TD195SAIMGR::CreateMGR(S, true, true, true);
  S->AddAggregateDAO(FOKA_EMP_TD195SAIDAO);
  if (TDAOFactory* j = FOKA_EMP_TD195SAIDAO->GetDAOOutrasObrigacoesTributaveis()) j->SetSessaoImp(S->GetSessaoImp());
  FObservacaoDAO = wGuarda(TObservacaoMGR::CreateMgr(this, false, true, true));
  PreparaObservacoesGeradas(*FObservacaoDAO, S->GetSessaoImp());
  for (TOKA_EMP_TD195PADRAOMGR* d :
       std::initializer_list<TOKA_EMP_TD195PADRAOMGR*>{FOKA_EMP_TD195ENTDAO, FOKA_EMP_TD195SAIDAO})
    d->SetDAOObservacao(FObservacaoDAO);
  // The entries' rows are still in memory at the confirmation; the exits' are in their session.
  FObservacaoDAO->AddListaDaoDependentes(FOKA_EMP_TD195ENTDAO);
  FImportacaoItemLancEnt->SetDAOObservacao(FObservacaoDAO);
  FImportacaoItemLancSai->SetDAOObservacao(FObservacaoDAO);
  // The Simples Nacional debit sheet of the exits' transport annulments.
  FOKA_EMP_TPLANILHASNDEBDAO =
      wGuarda(CriaPlanilhaSNDebitoImportacao(this, FImportacaoItemLancSai, S->GetSessaoImp(), FInconsistencias));
  for (TDAOFactory* d : S->GetAggregates())
    if (d->GetHugeFileForTpIntegracao()) d->SetSessaoImp(S->GetSessaoImp());

  FImportacaoD100Ent = wGuarda(new TImportacaoD100Ent(this));
  FImportacaoD100Ent->SetDAOD100(FOKA_EMP_TD100ENTDAO);
  FImportacaoD100Ent->SetDAOLancPadrao(E);
  FImportacaoD100Sai = wGuarda(new TImportacaoD100Sai(this));
  FImportacaoD100Sai->SetDAOD100(FOKA_EMP_TD100SAIDAO);
  FImportacaoD100Sai->SetDAOLancPadrao(S);
  FImportacaoD130Sai = wGuarda(new TImportacaoMovSaiD130(this));
  FImportacaoD130Sai->SetDAOD130(FD130DAO);
  FImportacaoD130Sai->SetDAOLancPadrao(S);
  FImportacaoD130Sai->SetDAOTerceiro(FDAOTerceiro);
  FListaD130Participantes = {{"BDCODTERCONSIGNATARIO", FDAOTerceiro}, {"BDCODTERREDESPACHANTE", FDAOTerceiro}};
  if (FD130DAO) FD130DAO->SetListaDAOInconsistencias(&FListaD130Participantes);
  FImportacaoD160Sai = wGuarda(new TImportacaoMovSaiD160(this));
  FImportacaoD160Sai->SetDAOD160(FD160DAO);
  FImportacaoD160Sai->SetDAOLancPadrao(S);
  FImportacaoD160Sai->SetDAOTerceiro(FDAOTerceiro);
  FImportacaoD162Sai = wGuarda(new TImportacaoMovSaiD162(this));
  FImportacaoD162Sai->SetDAOD162(FD162DAO);
  FImportacaoD162Sai->SetImportacaoD160(FImportacaoD160Sai);
  FImportacaoCarTrSai = wGuarda(new TImportacaoMovSaiCarTr(this));
  FImportacaoCarTrSai->SetDAOCarTr(FSintegraCarTrDAO);
  FImportacaoCarTrSai->SetDAOLancPadrao(S);
  FImportacaoCarTrSai->SetDAOTerceiro(FDAOTerceiro);
}

void TImportacaoMovEntSaiWebCTeMGR::InicializaVariaveis() {
  TImportacaoMovEntSaiWebMGR::InicializaVariaveis();
  FStringListChavesNFECarga = std::make_unique<TStringListChavesNFEOutrasInfo>();
}

int TImportacaoMovEntSaiWebCTeMGR::ChaveAtual() const {
  if (FTipoNFe == tnEntrada) return FImportacaoLancEnt ? FImportacaoLancEnt->GetChaveLancamento() : 0;
  return FImportacaoLancSai ? FImportacaoLancSai->GetChaveLancamento() : 0;
}

TDateTime TImportacaoMovEntSaiWebCTeMGR::DataEmissao() const {
  std::string t = Campo("[1] Data de emissão");
  if (Trim(t).empty()) t = Campo("[1] Data Emissão");
  return DataPaginaCTeWeb(t);
}

// ---- side of the CT-e ----------------------------------------------------------------------------------

bool TImportacaoMovEntSaiWebCTeMGR::CTEAnulacao(const std::string& prCFOP, const std::string& prCNPJEmi) const {
  return GetNFeMesmaEmpresa(prCNPJEmi) && (prCFOP == "1206" || prCFOP == "2206");
}

TTipoImpNota TImportacaoMovEntSaiWebCTeMGR::GetTipoNFe() {
  const TListaPaginaCTe& L = FSLRetorno;
  FCIFFOB = AnsiUpperCase(Trim(Campo("[3] Relação com a carga"))).find("DESTINATÁRIO") != std::string::npos ? 1 : 0;
  std::string wCFOP = SoNumeros(Campo("[1] CFOP"));
  if (wCFOP.size() < 7) wCFOP += std::string(7 - wCFOP.size(), '0');
  wCFOP = wCFOP.substr(0, 4);
  if (CTEAnulacao(wCFOP, L.GetCNPJ(tcEmit))) {
    FTipoAbaTer = 3;
    return tnEntrada;
  }
  FNotaSubcontratada = false;
  TTipoImpNota r = tnNenhum;
  if (GetNFeMesmaEmpresa(L.GetCNPJ(tcEmit))) {
    FTipoAbaTer = 3;
    r = tnSaida;
  } else if (GetNFeMesmaEmpresa(L.GetCNPJ(tcTomad))) {
    // An entry is the tomador's; a sender or recipient of the cargo that did not take the service
    // books nothing.
    FTipoAbaTer = 2;
    r = tnEntrada;
  } else {
    for (TTipoCNPJ t : {tcDest, tcRemet, tcExped})
      if (GetNFeMesmaEmpresa(L.GetCNPJ(t))) return tnNenhum;
  }
  if (r == tnNenhum && FImportarCTeSai) {
    FTipoAbaTer = 3;
    FNotaSubcontratada = true;
    r = tnSaida;
  }
  return r;
}

// ---- participants -------------------------------------------------------------------------------------

TImportacaoMovEntSaiWebCTeMGR::TParticipanteWeb TImportacaoMovEntSaiWebCTeMGR::SetParticipante(int prAba) {
  TParticipanteWeb p;
  TImportacaoCadTerceiros* W = FImportacaoTerceiros;
  if (!W) return p;
  auto C = [this, prAba](const char* prRotulo) { return Trim(CampoAba(prAba, prRotulo)); };
  std::string wDoc = C("CPF");
  if (wDoc.empty()) {
    static const std::pair<int, TTipoCNPJ> cPapeis[] = {{2, tcEmit}, {3, tcTomad}, {4, tcRemet},
                                                        {5, tcDest}, {10, tcExped}, {11, tcReceb}};
    for (const auto& [a, t] : cPapeis)
      if (a == prAba) wDoc = Trim(FSLRetorno.GetCNPJ(t));
  }
  // A party the page does not show is not registered.
  if (SoNumeros(wDoc).empty() && C("Nome / Razão Social").empty()) return p;
  W->InicializaVariaveis();
  W->SetCNPJ(wDoc);
  W->SetRefEmp(GetRefMicro());
  const std::string wNome = C("Nome / Razão Social");
  W->SetNome(wNome);
  W->SetApelido(CortaTextoUtf8(wNome, 20));
  std::string wFone = C("Fone / Fax");
  wFone.erase(std::remove(wFone.begin(), wFone.end(), ' '), wFone.end());
  W->SetFone(wFone.substr(0, 15));
  W->SetLogradouro("");
  W->SetNumero("");
  W->SetComplemento("");
  W->SetEndereco(C("Endereço"));
  W->SetBairro(C("Bairro / Distrito"));
  W->SetIE(C("Inscrição Estadual"));
  W->SetCEP(C("CEP"));
  const std::string wUF = C("UF");
  W->SetSiglaUF(wUF);
  const std::string wMun = C("Município");
  const size_t h = wMun.find('-');
  const std::string wCidade = h == std::string::npos ? wMun : Trim(wMun.substr(h + 1));
  W->SetNomeCidade(wCidade);
  if (AnsiUpperCase(wCidade) == "EXTERIOR") W->SetCodCid(9999999);
  const std::string wPais = C("País");
  if (const size_t hp = wPais.find('-'); hp != std::string::npos) {
    const int wCod = StrToIntDef(Trim(wPais.substr(0, hp)), 0);
    if (wCod > 0) W->SetCodPais(wCod);
    if (const std::string n = Trim(wPais.substr(hp + 1)); !n.empty()) W->SetNomePais(n);
  } else if (!wPais.empty()) {
    W->SetNomePais(wPais);
  }
  W->SetDataCadastro(Date());
  W->SetCodTipo(109);
  p.Codigo = W->SetRegistro();
  p.AltCodigo = 1;
  p.CNPJ = W->GetCNPJ();
  p.IE = W->GetIERegistro();
  p.Nome = wNome;
  p.UF = wUF;
  return p;
}

void TImportacaoMovEntSaiWebCTeMGR::SetDadosParticipante() {
  FRemetente = SetParticipante(4);
  FDestinatario = SetParticipante(5);
  FParticipante = SetParticipante(FTipoAbaTer);
}

// ---- one CT-e -----------------------------------------------------------------------------------------

namespace uImportacaoCTeWeb_ {

// The portal client of a run: a page read without the CT-e number is a failure that names why.
class TFonteBuscaWebCTe : public TFonteBuscaWeb {
public:
  explicit TFonteBuscaWebCTe(TFonteBuscaWeb* prFonte) : FFonte(prFonte) {}
  TResultadoBuscaWeb Busca(const std::string& prChave, std::chrono::milliseconds prLimite) override {
    TResultadoBuscaWeb r = FFonte->Busca(prChave, prLimite);
    if (r.Situacao == TResultadoBuscaWeb::rbLida && !TListaPaginaCTe::DaPagina(r.Pagina).TemNumero()) {
      r.Situacao = TResultadoBuscaWeb::rbFalha;
      r.Pagina.Situacao = TPaginaNFe::spSemDados;
    }
    if (r.Situacao == TResultadoBuscaWeb::rbFalha && r.Mensagem.empty())
      r.Mensagem = "Página do CT-e sem o número do documento.";
    return r;
  }
  void Certificado(const TCertificadoEmpresa* prCertificado) override { FFonte->Certificado(prCertificado); }

private:
  TFonteBuscaWeb* FFonte;
};

}  // namespace uImportacaoCTeWeb_

void TImportacaoMovEntSaiWebCTeMGR::Execute() {
  FChavesFalhas.clear();
  std::unique_ptr<TFonteBuscaWebCTe> wFonte;
  TFonteBuscaWeb* wOriginal = FFonteHTTP;
  if (FFonteHTTP) {
    wFonte = std::make_unique<TFonteBuscaWebCTe>(FFonteHTTP);
    FFonteHTTP = wFonte.get();
  }
  struct TRestaura {
    TFonteBuscaWeb*& F;
    TFonteBuscaWeb* O;
    ~TRestaura() { F = O; }
  } wRestaura{FFonteHTTP, wOriginal};
  TImportacaoMovEntSaiWebMGR::Execute();
  // A CT-e that could not be written stays in the list with the keys not imported.
  if (FListaChaves)
    for (const std::string& k : FChavesFalhas) FListaChaves->push_back({k});
}

void TImportacaoMovEntSaiWebCTeMGR::DesfazDocumento() {
  const bool wEntrada = FTipoNFe == tnEntrada;
  TDAOFactory* H = wEntrada ? static_cast<TDAOFactory*>(FLancamentoEntradaDAO) : FLancamentoSaidaDAO;
  std::vector<TDAOFactory*> wTodos{FLancamentoEntradaDAO, FLancamentoSaidaDAO, FLancamentoItemEntradaDAO,
                                   FLancamentoItemSaidaDAO, FOKA_EMP_TD100ENTDAO, FOKA_EMP_TD100SAIDAO, FD130DAO,
                                   FD160DAO, FD162DAO, FSintegraCTRDAO, FSintegraCarTrDAO, FOKA_EMP_TD195ENTDAO,
                                   FOKA_EMP_TD195SAIDAO, FOKA_EMP_TPLANILHASNDEBDAO};
  // A row left half-written by the step that raised.
  for (TDAOFactory* d : wTodos)
    if (d && (d->GetState() == sdEditDAO || d->GetState() == sdInsertDAO)) d->Cancel();
  if (FChaveNota <= 0) return;
  std::vector<TDAOFactory*> wFilhos;
  auto wD197 = [](TOKA_EMP_TD195PADRAOMGR* d) { return d ? d->GetDAOOutrasObrigacoesTributaveis() : nullptr; };
  if (wEntrada)
    wFilhos = {FLancamentoItemEntradaDAO, FOKA_EMP_TD100ENTDAO,
               FLancamentoItemEntradaDAO ? FLancamentoItemEntradaDAO->GetOKA_EMP_TMOVENTANTIMPMGR() : nullptr,
               FLancamentoItemEntradaDAO ? FLancamentoItemEntradaDAO->GetAntecipacaoPR() : nullptr,
               wD197(FOKA_EMP_TD195ENTDAO), FOKA_EMP_TD195ENTDAO};
  else
    wFilhos = {FLancamentoItemSaidaDAO, FOKA_EMP_TD100SAIDAO, FD130DAO, FD160DAO, FD162DAO, FSintegraCTRDAO,
               FSintegraCarTrDAO, wD197(FOKA_EMP_TD195SAIDAO), FOKA_EMP_TD195SAIDAO, FOKA_EMP_TPLANILHASNDEBDAO};
  for (TDAOFactory* f : wFilhos)
    if (f)
      while (f->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveNota)})) f->Delete();
  if (H && H->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveNota)})) H->Delete();
  // Its NF-e keys leave the cargo queue.
  for (int i = FStringListChavesNFECarga->Count() - 1; i >= 0; --i)
    if (TDadosChavesNFEOutrasInfo* d = FStringListChavesNFECarga->Dados(i); d && d->GetChave() == FChaveNota)
      FStringListChavesNFECarga->Delete(i);
}

void TImportacaoMovEntSaiWebCTeMGR::CarregaDAO() {
  FNotaEscrita = false;
  FChaveNota = 0;
  try {
    CarregaCTe();
  } catch (const std::exception& e) {
    // Nothing of the CT-e is kept; the run goes on with the next key.
    DesfazDocumento();
    FNotaEscrita = false;
    FChavesFalhas.push_back(Trim(FChaveNFe_CteAtual));
    Atencao("CT-e '" + SoNumeros(FChaveNFe_CteAtual) + "' não importado: " + e.what());
  }
}

void TImportacaoMovEntSaiWebCTeMGR::CarregaCTe() {
  FSLRetorno = TListaPaginaCTe::DaPagina(FPaginaAtual);
  FTipoNFe = GetTipoNFe();
  if (FTipoNFe == tnNenhum) {
    if (FInconsistencias)
      FInconsistencias->Add_Atencao("O CT-e '" + (Campo("[1] Chave de acesso").empty() ? SoNumeros(FChaveNFe_CteAtual)
                                                                                       : Campo("[1] Chave de acesso")) +
                                        "' foi ignorado, pois não é referente a empresa " + std::to_string(FCodEmp),
                                    true, "", ciNaoMostrar);
    return;
  }
  SetDadosParticipante();
  if (!SetDadosNotas()) return;
  if (FSpedICMS) ImportacaoSped();
  else ImportacaoSintegra();
}

bool TImportacaoMovEntSaiWebCTeMGR::SetDadosNotas() {
  const bool wEntrada = FTipoNFe == tnEntrada;
  const TDateTime wEmissao = DataEmissao();
  if (wEmissao.Value <= 0) {
    std::string t = Campo("[1] Data de emissão");
    if (Trim(t).empty()) t = Campo("[1] Data Emissão");
    throw Exception("data de emissão ilegível na página ('" + Trim(t) + "').");
  }
  const TDateTime wIni = GetDataIniPeriodo(), wFim = GetDataFimPeriodo();
  // Entries before the period come in with the entry-reference date; exits only inside it.
  if (wIni.Value > 0 && wIni.Value > wEmissao.Value && (!wEntrada || FDataRefEnt.Value <= 0)) return false;
  if (wFim.Value > 0 && wFim.Value < wEmissao.Value) return false;
  // The page's key; a page of the browser route without it is the key of the list.
  std::string wChave = SoNumeros(Campo("[1] Chave de acesso"));
  if (wChave.empty()) wChave = SoNumeros(FChaveNFe_CteAtual);
  FModelo = wChave.size() >= 22 && wChave.substr(20, 2) == "67" ? "67" : "57";

  TImportacaoLancamentoEntSai* H = nullptr;
  if (!wEntrada) {
    CheckWriteLancamentoSaida(false, true);
    TImportacaoLancamentoSaida* S = FImportacaoLancSai;
    S->InicializaVariaveis();
    S->SetCodEmpLay(FCodEmp);
    S->SetCodTerLay(FParticipante.Codigo);
    S->SetUFTerLay(FParticipante.UF);
    S->SetAltCodTerLay(FParticipante.AltCodigo);
    if (!FParticipante.CNPJ.empty()) S->SetCNPJTerLay(FParticipante.CNPJ);
    S->SetNomeTerLay(FParticipante.Nome);
    S->SetIETERLay(FParticipante.IE);
    H = S;
  } else {
    TImportacaoLancamentoEntrada* E = FImportacaoLancEnt;
    E->InicializaVariaveis();
    E->SetCodEmpLay(FCodEmp);
    E->SetCodTerLay(FParticipante.Codigo);
    E->SetUFTerLay(FParticipante.UF);
    E->SetAltCodTerLay(FParticipante.AltCodigo);
    if (!FParticipante.CNPJ.empty()) E->SetCNPJTerLay(FParticipante.CNPJ);
    H = E;
  }
  H->SetCondPgtoLay(0);

  // Cancellation: its date on the page, else the cancellation event among the events (an entry only
  // by the cancellation event's code).
  int wSituacao = 0;
  TDateTime wCanc;
  const std::string wDataCanc = Campo("[1] Data/Hora do Cancelamento");
  if (!Trim(wDataCanc).empty()) {
    wSituacao = 2;
    wCanc = DataPaginaCTeWeb(wDataCanc);
  } else {
    std::string wSufixo;
    for (int r = 1;; ++r) {
      const std::string e = AnsiUpperCase(CampoLinha(1, "Evento", r));
      if (e.empty()) break;
      if (e.find("CANCELAMENTO") != std::string::npos &&
          e.find("CANCELAMENTO DO COMPROVANTE DE ENTREGA DO CT-E") == std::string::npos) {
        wSufixo = "(" + std::to_string(r) + ")";
        break;
      }
    }
    const std::string wEvento = wSufixo.empty() ? std::string() : Campo("[1] Evento" + wSufixo);
    const bool wCancela = wEntrada ? wEvento.find("(Cód.: 110111)") != std::string::npos
                                   : AnsiUpperCase(wEvento).find("CANCELAMENTO") != std::string::npos;
    if (wCancela) {
      wSituacao = 2;
      wCanc = DataPaginaCTeWeb(Campo("[1] Data/Hora" + wSufixo));
    }
  }
  if (!wEntrada && FNotaSubcontratada && wSituacao == 0) wSituacao = 8;
  H->SetCodSitNFLay(wSituacao);
  if (wSituacao == 2 && wCanc.Value > 0) H->SetDataCancLay(wCanc);
  H->SetEmitenteLay(wEntrada || FNotaSubcontratada ? 1 : 0);
  H->SetDataEmissaoLay(wEmissao);
  TDateTime wRefData = wEmissao;
  if (wEntrada) {
    const TDateTime wData = FDataRefEnt.Value > 0 && wIni.Value > wEmissao.Value ? FDataRefEnt : wEmissao;
    static_cast<TImportacaoLancamentoEntrada*>(H)->SetDataEntradaEntLay(wData);
    wRefData = wData;
  } else {
    static_cast<TImportacaoLancamentoSaida*>(H)->SetDataSaidaLay(wEmissao);
  }
  H->SetModeloLay(FModelo);
  H->SetSerieLay(Trim(Campo("[1] Série")));
  H->SetEspecieLay(GetEspecieTabela(FModelo));
  const int wNumero = StrToIntDef(Trim(FSLRetorno.GetConteudoLeiaute("Número CT-e", "Número", 1)), 0);
  H->SetNumDocIniLay(Variant(wNumero));
  H->SetNumDocFimLay(Variant(wNumero));
  if (wRefData.Value > 0) H->SetRefLanLay(YearOf(wRefData) * 100 + MonthOf(wRefData));
  if (wEntrada && !FSpedICMS) H->SetCIFFOBLay(FCIFFOB);
  H->SetCodTipoLay(109);
  H->SetChaveNFeLay(wChave);
  const Currency wTotal = Valor("Valor Total do Serviço", "Valor Total Serviço", 1);
  if (wTotal.Raw() > 0) H->SetVlrBC(wTotal);
  if (!wEntrada) {
    const std::string wInicio = Trim(Campo("[1] Início da Prestação"));
    if (!wInicio.empty()) {
      const std::string wUF = AntesHifenCTeWeb(wInicio);
      std::string c = StringReplace(wInicio, " (" + wUF + ")", "", {rfReplaceAll});
      for (size_t p = c.find('-'); p != std::string::npos; p = c.find('-')) c = Trim(c.substr(p + 1));
      auto* S = static_cast<TImportacaoLancamentoSaida*>(H);
      if (!wUF.empty()) S->SetUFLay(wUF);
      if (!c.empty()) S->SetCidadeLay(c);
    }
  }
  H->SetRegistro(false, false);
  FChaveNota = H->GetChaveLancamento();
  if (!wEntrada) FSaidaExistia = FLancamentoSaidaDAO && FLancamentoSaidaDAO->GetExisteLancamento();
  if (FChaveNota <= 0) return false;
  // The session's header keeps its participant's code (the run's, re-keyed by the review).
  if (!wEntrada && FParticipante.Codigo > 0 && FLancamentoSaidaDAO &&
      FLancamentoSaidaDAO->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveNota)})) {
    FLancamentoSaidaDAO->Edit();
    FLancamentoSaidaDAO->FN("BDCODTER").SetAsInteger(FParticipante.Codigo);
    if (TField* f = FLancamentoSaidaDAO->FindField("BDALTCODTER")) f->SetAsInteger(FParticipante.AltCodigo);
    FLancamentoSaidaDAO->Post();
  }
  FNotaEscrita = true;
  SetDadosItens();
  return true;
}

bool TImportacaoMovEntSaiWebCTeMGR::fVerificaNotaCancelada() {
  if (!FNotaEscrita) return false;
  TImportacaoLancamentoEntSai* H = FTipoNFe == tnEntrada ? static_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancEnt)
                                                         : static_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancSai);
  if (!H || H->GetCodSitNFLay() != 2) return false;
  AdicionaNotaCancelada(FChaveNFe_CteAtual, H->GetDataCancLay());
  return true;
}

// ---- item line ----------------------------------------------------------------------------------------

std::string TImportacaoMovEntSaiWebCTeMGR::SetDadosItens_SetCFOP(const std::string& prCodNat) {
  if (prCodNat == "7358000") return "3353000";
  std::string r = prCodNat;
  if (r.empty()) return r;
  if (r[0] == '7') r[0] = '3';
  else if (r[0] == '6') r[0] = '2';
  else if (r[0] == '5') r[0] = '1';
  return r;
}

Currency TImportacaoMovEntSaiWebCTeMGR::ValorPagina(const std::string& prTexto) {
  std::string w;
  for (char c : prTexto)
    if ((c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-') w += c;
  // "1.234,56": the comma is the decimal separator and the points group thousands.
  if (w.find(',') != std::string::npos) {
    w.erase(std::remove(w.begin(), w.end(), '.'), w.end());
    std::replace(w.begin(), w.end(), ',', '.');
  }
  Currency r;
  return Currency::TryParse(w, r) ? r : Currency();
}

void TImportacaoMovEntSaiWebCTeMGR::SetDadosItens() {
  const bool wEntrada = FTipoNFe == tnEntrada;
  TImportacaoItemLancamentoEntSai* I = wEntrada ? static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancEnt)
                                                : static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancSai);
  TImportacaoLancamentoEntSai* H = wEntrada ? static_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancEnt)
                                            : static_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancSai);
  if (!I || !H || FChaveNota <= 0) return;
  std::string wNat = SoNumeros(Campo("[1] CFOP"));
  if (wNat.size() < 7) wNat += std::string(7 - wNat.size(), '0');
  if (wEntrada) wNat = SetDadosItens_SetCFOP(wNat);
  I->InicializaVariaveis();
  I->SetCodEmpLay(FCodEmp);
  I->SetChaveLay(FChaveNota);
  I->SetCodNatLay(StrToIntDef(wNat, 0));
  I->SetVlrContabLay(Valor("Valor Total do Serviço", "Valor Total Serviço", 1));
  Currency v = Valor("Base de Cálculo ICMS", "Base Cálculo ICMS", 6);
  if (v.Raw() == 0) v = Valor("Base de Cálculo ICMS", "Base Cálculo ICMS", 1);
  I->SetBaseICMSLay(v);
  v = Valor("Alíquota do ICMS", "Alíquota ICMS", 6);
  if (v.Raw() == 0) v = Valor("Aliquota do ICMS", "Aliquota ICMS", 6);
  I->SetAliqICMSLay(v);
  v = Valor("Valor do ICMS", "Valor ICMS", 6);
  if (v.Raw() == 0) v = Valor("Valor do ICMS", "Valor ICMS", 1);
  I->SetVlrICMSLay(v);
  if (const std::string wCST = Trim(CampoAba(6, "CST")); !wCST.empty()) I->SetCSTICMSLay(wCST);
  if (FModelo == "57" || FModelo == "67") {
    I->SetBICMSCONCLay(Valor("Base de cálculo ICMS", "Base cálculo ICMS", 6));
    I->SetALIQICMSCONCLay(Valor("Alíquota do ICMS", "Alíquota ICMS", 6));
    I->SetVLRICMSCONCLay(Valor("Valor do ICMS ST retido", "Valor ICMS ST retido", 6));
  }
  I->SetDataEmissaoLay(H->GetDataEmissaoLay());
  I->SetNumDocIniLay(StrToIntDef(H->GetNumDocIniLay().AsStringDef(), 0));
  I->SetNumDocFimLay(StrToIntDef(H->GetNumDocIniLay().AsStringDef(), 0));
  I->SetSerieLay(Trim(Campo("[1] Série")));
  I->SetModeloLay(FModelo);
  I->SetEspecieLay(GetEspecieTabela(FModelo));
  I->SetCNPJLay(SoNumeros(FParticipante.CNPJ));
  I->SetRegistro(true, true, false, false);
  MarcaObservacoesGeradas(wEntrada ? static_cast<TDAOFactory*>(FOKA_EMP_TD195ENTDAO) : FOKA_EMP_TD195SAIDAO, FCodEmp,
                          FChaveNota);
  if (wEntrada) SetAntecipacaoImpostoCTe(I);
}

void TImportacaoMovEntSaiWebCTeMGR::SetAntecipacaoImpostoCTe(TImportacaoItemLancamentoEntSai* prItem) {
  if (FAntecipICMSCT == 2 || !FCalcAntICMS || !FNaturezaDAO || FChaveNota <= 0) return;
  const int wNat = prItem->GetCodNatLay();
  if (!FNaturezaDAO->SearchKey("BDCODNAT", {Variant(wNat)})) return;
  if (TField* f = FNaturezaDAO->FindField("BDANTICMS"); !f || !LigadaCTeWeb(f->AsVariant())) return;
  const TDateTime wEmissao = DataEmissao();
  if (FAntecipICMSCT == 1) {
    TImportacaoAntecipacaoImposto* A = FImportacaoAntecipacaoImposto;
    A->InicializaVariaveis();
    A->SetCODEMP_Lay(FCodEmp);
    A->SetCHAVE_Lay(FChaveNota);
    A->SetORDEM_Lay(1);
    A->SetCODNAT(wNat);
    A->SetVLRMERC_Lay(prItem->GetVlrContabLay().ToDouble());
    A->SetVLRIPI_Lay(0);
    A->SetALIQORIGEM_Lay(prItem->GetAliqICMSLay().ToDouble());
    A->SetVLRICMS_Lay(prItem->GetVlrICMSLay().ToDouble());
    A->SetUFEMP(FUFEmpresa);
    A->SetDataEmissao(wEmissao);
    A->SetCODTER(FParticipante.Codigo);
    A->SetUFTER(FParticipante.UF);
    A->SetRegistro();
    return;
  }
  TImportacaoAntecipacaoPR* P = FImportacaoAntecipacaoImpostoPR;
  P->Inicializa();
  P->SetCodEmpLay(FCodEmp);
  P->SetChaveLay(FChaveNota);
  P->SetOrdemLay(1);
  P->SetBaseAntLay(prItem->GetBaseICMSLay().ToDouble());
  P->SetAliqOrigemLay(prItem->GetAliqICMSLay().ToDouble());
  P->SetVlrAntLay(prItem->GetVlrICMSLay().ToDouble());
  P->SetUFEMP(FUFEmpresa);
  P->SetUFTer(FParticipante.UF);
  P->SetValorProduto(prItem->GetVlrContabLay().ToDouble());
  P->SetDataEmissao(wEmissao);
  P->SetRegistro();
}

Currency TImportacaoMovEntSaiWebCTeMGR::GetVlrPedagioCTR(const TListaPaginaCTe& prLista) {
  for (int i = 1; i <= 10; ++i) {
    const std::string n = UpperCase(prLista.GetCampoSL("[6] Nome(" + std::to_string(i) + ")"));
    if (n != "PEDAGIO") continue;
    const std::string v = prLista.GetCampoSL("[6] Valor(" + std::to_string(i) + ")");
    if (!v.empty() && ValorPagina(v).Raw() != 0) return ValorPagina(v);
  }
  return Currency();
}

// ---- after the loop -----------------------------------------------------------------------------------

void TImportacaoMovEntSaiWebCTeMGR::CheckWrite() {
  TImportacaoMovEntSaiWebMGR::CheckWrite();
  GravaPlanilhaSNDebitoSessao(FOKA_EMP_TPLANILHASNDEBDAO);
}

void TImportacaoMovEntSaiWebCTeMGR::SetDadosFinais() {
  TImportacaoMovEntSaiWebMGR::SetDadosFinais();
  BuscarDadosCargaNFE();
}

void TImportacaoMovEntSaiWebCTeMGR::BuscarDadosCargaNFE() {
  if (!FStringListChavesNFECarga || FStringListChavesNFECarga->Count() == 0 || !FFonteCarga) return;
  if (MessageDlgKVT("Deseja buscar os dados da carga transportada a partir do site da NF-e?", mtInformation,
                    TMsgDlgButtons{mbYes, mbNo}, 0, {"&Sim", "&Não"}) != mrYes)
    return;
  // The rows of the carried documents are in the exits' session and their headers no longer held:
  // the completion opens each row by its key, seen whatever the current header.
  std::vector<TDAOFactory*> wSuspensos;
  for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{FD162DAO, FSintegraCarTrDAO})
    if (d && d->GetParent() && !d->GetLigacaoMestreSuspensa()) {
      d->SetLigacaoMestreSuspensa(true);
      wSuspensos.push_back(d);
    }
  struct TReliga {
    std::vector<TDAOFactory*>& L;
    ~TReliga() {
      for (TDAOFactory* d : L) d->SetLigacaoMestreSuspensa(false);
    }
  } wReliga{wSuspensos};
  TCarregaDadosCargaTranportadaNFE wCarga(this);
  wCarga.SetInconsistencias(FInconsistencias);
  wCarga.SetListaChaves(FStringListChavesNFECarga.get());
  wCarga.SetImportacaoSped(FSpedICMS);
  wCarga.SetImportacaoCarga(FImportacaoD162Sai, FImportacaoCarTrSai);
  wCarga.SetCaptchaManual(FCaptchaNFeManual);
  wCarga.SetCNPJEmpresa(FCNPJ_Empresa_atual);
  wCarga.SetFontePaginas(FFonteCarga);
  wCarga.Execute();
}

void TImportacaoMovEntSaiWebCTeMGR::ReChaveiaParticipantesSaidas(TDAOFactory* prParticipantes) {
  if (!prParticipantes || !FLancamentoSaidaDAO || FLancamentoSaidaDAO->GetSessaoImp() <= 0) return;
  TConexaoBanco& con = TConexaoBanco::Atual();
  const int wSessao = FLancamentoSaidaDAO->GetSessaoImp();
  TTextoSQL q("SELECT BDCODEMP, BDCHAVE, BDCODTER FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = ");
  q << wSessao << " AND BDALTCODTER = 1 AND BDCODTER IS NOT NULL";
  for (const auto& l : con.ConsultaSQL(q.Texto())) {
    int wNova = 0;
    if (!prParticipantes->GetChaveImportacao(l[2].AsStringDef(), wNova) || wNova <= 0) continue;
    TTextoSQL u("UPDATE TMP_OKA_EMP_TMOVSAI_TEMP SET BDALTCODTER = 0, BDCODTER = ");
    u << wNova << " WHERE BDSESSAO = " << wSessao << " AND BDCODEMP = " << l[0].AsInteger()
      << " AND BDCHAVE = " << l[1].AsInteger();
    con.ExecSQL(u.Texto());
  }
}

void TImportacaoMovEntSaiWebCTeMGR::GravaObservacoesGeradas() {
  escrita::GravaObservacoesGeradas(FObservacaoDAO, FLancamentoSaidaDAO ? FLancamentoSaidaDAO->GetSessaoImp() : 0,
                                   "TMP_OKA_EMP_TD195SAI_TEMP");
}

std::vector<TDAOFactory*> TImportacaoMovEntSaiWebCTeMGR::GetListaDAOImportacao() {
  std::vector<TDAOFactory*> r = TImportacaoMovEntSaiWebMGR::GetListaDAOImportacao();
  if (FOKA_EMP_TPLANILHASNDEBDAO && FOKA_EMP_TPLANILHASNDEBDAO->Active() && !FOKA_EMP_TPLANILHASNDEBDAO->IsEmpty())
    r.push_back(FOKA_EMP_TPLANILHASNDEBDAO);
  return r;
}

void TUtilImportacao_CTeWeb_Treeview::GetAposChaveServidor() {
  TUtilImportacao_CTe_Treeview::GetAposChaveServidor();
  if (!FImportador) return;
  FImportador->ReChaveiaParticipantesSaidas(PesquisaDAONodo(nodo::cParticipantes));
  FImportador->GravaObservacoesGeradas();
}

}  // namespace escrita
