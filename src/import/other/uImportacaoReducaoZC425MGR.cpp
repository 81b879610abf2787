// The item-total (C425) file import: see the header.

#include <set>
#include "import/other/uImportacaoReducaoZC425MGR.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "import/other/uImportacaoPAFECFMGR.h"
#include "import/other/uLeiturasArquivoRedZ.h"
#include "import/writers/uImportacaoRedZC425.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425ALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425DBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"

namespace escrita {

struct TImportacaoReducaoZC425MGR::TGravadoresC425 {
  TImportacaoRedZC425 FC425;
  TImportacaoRedZC425Aliq FC425Aliq;
  std::unique_ptr<TOKA_BASE_TPLANOACOESTROCAMGR> FPlano;
};

namespace uImportacaoReducaoZC425MGR_ {

constexpr const char* cTelaRevisaoC425 = "TfrImportacaoReducaoZC425TreeView";
constexpr size_t cCamposC425 = 24;
// Product codes per IN list of the product link query.
constexpr size_t cCodigosPorGrupo = 1500;

}  // namespace uImportacaoReducaoZC425MGR_

using namespace uImportacaoReducaoZC425MGR_;

TImportacaoReducaoZC425MGR::TImportacaoReducaoZC425MGR(TComponent* prOwner)
    : TImportacaoLinhasRedZMGR(prOwner) {}

TImportacaoReducaoZC425MGR::~TImportacaoReducaoZC425MGR() { LiberaDAOs(); }

TImportacaoReducaoZC425MGR* TImportacaoReducaoZC425MGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoReducaoZC425MGR(prOwner);
  w->Inicializa();
  return w;
}

int TImportacaoReducaoZC425MGR::GetOrdemTot(const std::string& prCST) {
  const std::string c = TiraTodosSinais(Trim(prCST));
  if (c.size() < 3 || c.substr(1, 2).find_first_not_of("0123456789") != std::string::npos) return 0;
  switch (std::stoi(c.substr(1, 2))) {
    case 0: return 1;
    case 60: return 5;
    case 40: return 6;
    case 41: return 7;
    default: return 0;
  }
}

void TImportacaoReducaoZC425MGR::LiberaDAOs() {
  delete FGravadores;
  FGravadores = nullptr;
  LiberaObjetosRun();
  FC425DAO = nullptr;
  FC425AliqDAO = nullptr;
  FDAOEmpresaSQL = nullptr;
}

void TImportacaoReducaoZC425MGR::CriaDAONodos() {
  LiberaDAOs();
  LimpaLeiturasRun();
  FNumTotalizador.clear();
  FNomesTot.clear();
  FListaProdutos.clear();
  const std::vector<TComponent*> wJa = ComponentesAtuais();
  const TDateTime d = GetDataIni().Value > 0 ? GetDataIni() : Date();
  FDAOEmpresaSQL = TEmpresasMGR::CreateMgr(this);
  {
    TTextoSQL q("select a.* from SP_CONSULTAEMPRESAS_SIS(");
    q << YearOf(d) * 100 + MonthOf(d) << ", " << FCodEmp << ", 0) a";
    FDAOEmpresaSQL->CommandText(q.Texto());
    FDAOEmpresaSQL->First();
  }
  FMaquinaMRCDAO = TOKA_BASE_TCADMAQMRCMGR::CreateMGR(this, false, true, false);
  FMaquinaMRCDAO->SetDAOMaqMRCExistentes(Variant(FCodEmp));
  // The session's readings stand for the stored ones the rows hang under; owned by this importer,
  // the rows under rate totals are confirmed by the readings' commit of the session.
  FReducaoZDAO = TOKA_EMP_TREDZMGR::CreateMGR(this, false, true, true);
  FC425DAO = FReducaoZDAO->GetDAORedZC425();
  FC425AliqDAO = FReducaoZDAO->GetOKA_EMP_TREDZVARALIQ()->GetDAORedZC425AliqICMS();
  // The rows name stored readings and stored rate totals: no staged master stands over them.
  FReducaoZDAO->RemoveAggregateDAO(FC425DAO);
  FReducaoZDAO->GetOKA_EMP_TREDZVARALIQ()->RemoveAggregateDAO(FC425AliqDAO);
  for (TOKA_EMP_TREDZC425PADRAOMGR* m : {static_cast<TOKA_EMP_TREDZC425PADRAOMGR*>(FC425DAO),
                                         static_cast<TOKA_EMP_TREDZC425PADRAOMGR*>(FC425AliqDAO)})
    m->SetDAOExistentes(Variant(FCodEmp), "");
  FGravadores = new TGravadoresC425();
  TGravadoresC425& g = *FGravadores;
  g.FPlano.reset(TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(nullptr, false, false));
  g.FPlano->SetConexao(&TConexaoBanco::Atual());
  g.FC425.SetDAOC425(FC425DAO);
  g.FC425Aliq.SetDAOC425(FC425AliqDAO);
  for (TImportacaoRedZC425Padrao* w :
       {static_cast<TImportacaoRedZC425Padrao*>(&g.FC425), static_cast<TImportacaoRedZC425Padrao*>(&g.FC425Aliq)}) {
    w->SetDAOLancRedZ(FReducaoZDAO);
    w->SetDAOCadMaqMRC(FMaquinaMRCDAO);
    w->SetDAOEmpresaSQL(FDAOEmpresaSQL);
    w->SetDAOAcoesTroca(g.FPlano.get());
  }
  for (const auto& l : TConexaoBanco::Atual().ConsultaSQL("select BDORDEMTOT, BDNOMETOT from OKA_BASE_TTABTOTPAR"))
    if (!l[0].IsNull()) FNomesTot[static_cast<int>(l[0].AsInt64Def())] = l[1].IsNull() ? std::string() : l[1].AsString();
  GuardaObjetosRun(wJa);
  // A failed run leaves nothing in the session tables.
  for (TDAOFactory* s : {static_cast<TDAOFactory*>(FReducaoZDAO), static_cast<TDAOFactory*>(FC425DAO),
                         static_cast<TDAOFactory*>(FC425AliqDAO)})
    if (s->GetHugeFileForTpIntegracao()) FListaSessao.push_back(s);
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CriaDAONodos();
}

bool TImportacaoReducaoZC425MGR::LeArquivo(const std::string& prArquivo) {
  auto D = [](const std::string& t) { return DecimalLinhaRedZ(t, true); };
  return LeArquivoLinhasRedZ(
      prArquivo, FInconsistencias, GetDataIni(), GetDataFim(), cCamposC425, std::string::npos,
      [&](const std::vector<std::string>& c, TDateTime prData, const std::string& prNome, int prLinha, bool prNoPeriodo) {
        TDadosArquivo r;
        r.NumECF = InteiroLinhaRedZ(c[0]);
        r.SerieECF = c[1];
        r.Data = prData;
        r.CupomIni = InteiroLinhaRedZ(c[3]);
        r.CupomFim = InteiroLinhaRedZ(c[4]);
        r.CST = c[5];
        // A situation whose second and third characters are no number is out of the layout.
        const std::string wCST = TiraTodosSinais(r.CST);
        if (wCST.size() < 3 || wCST.substr(1, 2).find_first_not_of("0123456789") != std::string::npos)
          throw TForaLayoutLinhaRedZ{};
        r.Aliq = D(c[6]);
        r.Produto = Win1252ToUtf8(c[7]);
        r.UniMed = c[8];
        r.Quantidade = D(c[9]);
        r.Valor = D(c[10]);
        r.VlrCofins = D(c[11]);
        r.VlrPIS = D(c[12]);
        r.CSTPIS = c[13];
        r.BasePIS = D(c[14]);
        r.AliqPIS = D(c[15]);
        r.BasePISQtde = D(c[16]);
        r.AliqPISQtde = D(c[17]);
        r.CSTCofins = c[18];
        r.BaseCofins = D(c[19]);
        r.AliqCofins = D(c[20]);
        r.BaseCofinsQtde = D(c[21]);
        r.AliqCofinsQtde = D(c[22]);
        const std::string wNat = TiraTodosSinais(c[23]);
        r.NatRec = wNat.empty() ? 0 : InteiroLinhaRedZ(wNat);
        r.Arquivo = prNome;
        r.Linha = prLinha;
        if (!prNoPeriodo) return;
        if (!Trim(r.Produto).empty()) FListaProdutos.emplace(Trim(r.Produto), std::make_pair(0, std::string()));
        FDados.push_back(std::move(r));
      });
}

// After the lines: the registry's products given to the rows, the orders after the stored ones, and
// the rows sent to their session tables.
void TImportacaoReducaoZC425MGR::AposLinhas() {
  CarregaVinculoProdutos();
  OrdensAposGravadas();
  EnviaSessao();
}

// The first record of a reading and rate is totaliser 1, every later one 2.
int TImportacaoReducaoZC425MGR::GetNumTotalizador(int prChave, Currency prAliq) {
  const auto wChave = std::make_pair(prChave, prAliq.ToFixed(2));
  auto [it, wNovo] = FNumTotalizador.emplace(wChave, 1);
  if (!wNovo) it->second = 2;
  return it->second;
}

bool TImportacaoReducaoZC425MGR::ExisteRegC425NaBase(int prChave, int prOrdemTot, const TDadosArquivo& r) {
  if (prChave <= 0) return false;
  const bool wAliq = TiraTodosSinais(r.CST) == "000";
  // The product of the row by the company's exit code; a failing query stops the run with its text.
  TTextoSQL q("SELECT COUNT(*) FROM ");
  q.Identificador(wAliq ? "OKA_EMP_TREDZC425ALIQ" : "OKA_EMP_TREDZC425");
  q
    << " C JOIN TCADPRO_VINC P ON P.BDCODEMP = C.BDCODEMP AND P.BDCODPROD = C.BDCODPROD WHERE C.BDCODEMP = "
    << FCodEmp << " AND C.BDCHAVE = " << prChave << " AND C.BDORDEMTOT = " << prOrdemTot << " AND P.BDCODSAIDA = ";
  q.Literal(Trim(r.Produto));
  if (TConexaoBanco::Atual().ValorSQL(q.Texto()).AsInt64Def() == 0) return false;
  if (FInconsistencias)
    FInconsistencias->Add_Atencao("Registro - chave " + std::to_string(prChave) + ", ordem totalizador " +
                                  std::to_string(prOrdemTot) + ", produto apelido '" + Trim(r.Produto) +
                                  "': Resumo de itens do movimento diário (C425) já existente na base!");
  return true;
}

void TImportacaoReducaoZC425MGR::SetDAOReducaoZ(const TDadosArquivo& r) {
  const int wOrdemMaq = FLeiturasGravadas.OrdemMaquina(FMaquinaMRCDAO, r.NumECF, r.SerieECF, r.Data, FInconsistencias);
  const int wChave = FLeiturasGravadas.Chave(FCodEmp, wOrdemMaq, r.Data, FInconsistencias);
  const int wNumTot = GetNumTotalizador(wChave, r.Aliq);
  // The commit adds the rows to the stored reading and makes none. A day of no stored reading (or of
  // an unknown machine) has none: its rows are never stored.
  if (wChave > 0) SetDadosLancamentoRedZ(wOrdemMaq, wChave, r.Data);
  const int wOrdemTot = GetOrdemTot(r.CST);
  if (ExisteRegC425NaBase(wChave, wOrdemTot, r)) return;
  if (TiraTodosSinais(r.CST) == "000")
    SetDadosC425Aliq(r, wChave, wNumTot);
  else
    SetDadosC425(r, wChave, wOrdemTot, wNumTot);
  ++FGravadas;
}

namespace uImportacaoReducaoZC425MGR_ {

// The values of a line a writer of either kind takes; a negative amount is not taken, and an amount
// the file gives as zero is zero, as the EFD import writes it.
void ValoresC425(TImportacaoRedZC425Padrao& w, const TImportacaoReducaoZC425MGR::TDadosArquivo& r, int prCodEmp,
                 int prChave, int prOrdemTot, int prNumTot) {
  w.SetCodEmpLay(prCodEmp);
  w.SetChaveLay(prChave);
  w.SetOrdemTotLay(prOrdemTot);
  w.SetCodProdArqLay(Trim(r.Produto));
  const std::pair<Currency, void (TImportacaoRedZC425Padrao::*)(Currency)> wValores[] = {
      {r.Quantidade, &TImportacaoRedZC425Padrao::SetQtdAcuLay},
      {r.Valor, &TImportacaoRedZC425Padrao::SetVlrAcuLay},
      {r.VlrCofins, &TImportacaoRedZC425Padrao::SetVlrCofinsLay},
      {r.VlrPIS, &TImportacaoRedZC425Padrao::SetVlrPISLay},
      {r.BasePIS, &TImportacaoRedZC425Padrao::SetVl_Bc_PISLay},
      {r.AliqPIS, &TImportacaoRedZC425Padrao::SetAliq_PISLay},
      {r.BasePISQtde, &TImportacaoRedZC425Padrao::SetQuant_Bc_PISLay},
      {r.AliqPISQtde, &TImportacaoRedZC425Padrao::SetAliq_PIS_QuantLay},
      {r.BaseCofins, &TImportacaoRedZC425Padrao::SetVl_Bc_CofinsLay},
      {r.AliqCofins, &TImportacaoRedZC425Padrao::SetAliq_CofinsLay},
      {r.BaseCofinsQtde, &TImportacaoRedZC425Padrao::SetQuant_Bc_CofinsLay},
      {r.AliqCofinsQtde, &TImportacaoRedZC425Padrao::SetAliq_Cofins_QuantLay}};
  for (const auto& [v, s] : wValores)
    if (!(v < Currency())) (w.*s)(v);
  if (!r.CSTPIS.empty()) w.SetCSTPISLay(r.CSTPIS);
  if (!r.CSTCofins.empty()) w.SetCSTCOFLay(r.CSTCofins);
  if (r.NatRec > 0) w.SetNatRecLay(r.NatRec);
  w.SetNumTotLay(prNumTot);
}

}  // namespace uImportacaoReducaoZC425MGR_

// The row just written: the totaliser's name, the reading's key, and the mark of a row of no stored
// reading, which the confirmation keeps back.
void TImportacaoReducaoZC425MGR::MarcaLinhaEscrita(TDAOFactory* d, int prChave, int prOrdemTot) {
  d->Edit();
  if (TField* f = d->FindField("BDORDEMTOTDESC"))
    if (auto it = FNomesTot.find(prOrdemTot); it != FNomesTot.end()) f->SetAsString(it->second);
  if (TField* f = d->FindField("BDEDITCHAVE")) f->SetAsInteger(prChave);
  if (prChave <= 0)
    if (TField* f = d->FindField("BDINCONSISTENTE")) f->SetAsInteger(1);
  d->Post();
}

void TImportacaoReducaoZC425MGR::SetDadosC425(const TDadosArquivo& r, int prChave, int prOrdemTot, int prNumTot) {
  TImportacaoRedZC425& w = FGravadores->FC425;
  w.InicializaVariaveis();
  ValoresC425(w, r, FCodEmp, prChave, prOrdemTot, prNumTot);
  w.SetRegistro();
  TDAOFactory* d = FC425DAO;
  if (d->SearchKey("BDCODEMP;BDCHAVE;BDORDEMTOT;BDORDEMC425",
                   {Variant(FCodEmp), Variant(prChave), Variant(prOrdemTot), Variant(w.GetOrdemC425())}))
    MarcaLinhaEscrita(d, prChave, prOrdemTot);
}

void TImportacaoReducaoZC425MGR::SetDadosC425Aliq(const TDadosArquivo& r, int prChave, int prNumTot) {
  // The reading's rate total of that rate (0 when it has none, or for a key of 0).
  const int wOrdemICMS = TOKA_EMP_TREDZVARALIQMGR::GetOrdemICMS(this, FCodEmp, prChave, r.Aliq, false);
  TImportacaoRedZC425Aliq& w = FGravadores->FC425Aliq;
  w.InicializaVariaveis();
  ValoresC425(w, r, FCodEmp, prChave, 1, prNumTot);
  w.SetOrdemICMSLay(wOrdemICMS);
  w.SetAliqICMSVarAliqLay(r.Aliq);
  w.SetRegistro();
  TDAOFactory* d = FC425AliqDAO;
  if (!d->SearchKey("BDCODEMP;BDCHAVE;BDORDEMTOT;BDORDEMICMS;BDORDEMC425",
                    {Variant(FCodEmp), Variant(prChave), Variant(1), Variant(wOrdemICMS), Variant(w.GetOrdemC425())}))
    return;
  d->Edit();
  if (TField* f = d->FindField("BDALIQICMS")) f->SetAsCurrency(r.Aliq);
  d->Post();
  MarcaLinhaEscrita(d, prChave, 1);
}

// The registry's products of the file's codes, asked once for all of them, given to the rows.
void TImportacaoReducaoZC425MGR::CarregaVinculoProdutos() {
  std::vector<std::string> wCodigos;
  for (const auto& p : FListaProdutos) wCodigos.push_back(p.first);
  for (size_t i = 0; i < wCodigos.size(); i += cCodigosPorGrupo) {
    TTextoSQL q("SELECT V.BDCODSAIDA, V.BDCODPROD, V.BDDESCPROD FROM TCADPRO_VINC V WHERE V.BDCODEMP = ");
    q << FCodEmp << " AND V.BDCODSAIDA IN (";
    for (size_t j = i; j < std::min(wCodigos.size(), i + cCodigosPorGrupo); ++j) {
      if (j > i) q << ", ";
      q.Literal(wCodigos[j]);
    }
    q << ")";
    for (const auto& l : TConexaoBanco::Atual().ConsultaSQL(q.Texto())) {
      auto it = FListaProdutos.find(Trim(l[0].AsStringDef()));
      if (it == FListaProdutos.end() || it->second.first > 0) continue;
      it->second = {static_cast<int>(l[1].AsInt64Def()), l[2].IsNull() ? std::string() : l[2].AsString()};
    }
  }
  // A row whose product the registry does not know (or that names none) is not staged: stored with no
  // product it would be told apart from no other, and every later run of the file would store it
  // again.
  std::set<std::string> wDesconhecidos;
  for (TDAOFactory* d : {static_cast<TDAOFactory*>(FC425DAO), static_cast<TDAOFactory*>(FC425AliqDAO)}) {
    TField* wArq = d->FindField("BDCODSAIDA");
    if (!wArq) wArq = d->FindField("BDCODPRODARQ");
    if (!wArq) continue;
    d->First();
    while (!d->Eof()) {
      const std::string wCodigo = Trim(wArq->AsString());
      const auto it = FListaProdutos.find(wCodigo);
      if (it == FListaProdutos.end() || it->second.first <= 0) {
        if (d->FN("BDCHAVE").AsInteger() > 0) wDesconhecidos.insert(wCodigo);
        d->Delete();
        continue;
      }
      d->Edit();
      if (TField* f = d->FindField("BDALTCODPROD")) f->SetAsInteger(it->second.first);
      d->FieldByName("BDCODPROD").SetAsInteger(it->second.first);
      if (TField* f = d->FindField("BDDESCPROD")) f->SetAsString(it->second.second);
      d->Post();
      d->Next();
    }
  }
  if (FInconsistencias)
    for (const std::string& c : wDesconhecidos)
      FInconsistencias->Add_Atencao("Produto " + (c.empty() ? std::string("não informado") : "'" + c + "'") +
                                    " não cadastrado na empresa " + std::to_string(FCodEmp) +
                                    ": suas linhas não foram gravadas; importe o cadastro do produto (\"escrita "
                                    "importar sped\", registro 0200) e importe este arquivo de novo.");
}

// The rows of a reading that holds item totals already take the orders after its stored ones: the
// commit adds them beside the stored rows.
void TImportacaoReducaoZC425MGR::OrdensAposGravadas() {
  struct TFamilia {
    TDAOFactory* DAO;
    const char* Tabela;
    bool PorICMS;
  };
  for (const TFamilia& f : {TFamilia{FC425DAO, "OKA_EMP_TREDZC425", false},
                           TFamilia{FC425AliqDAO, "OKA_EMP_TREDZC425ALIQ", true}}) {
    std::map<std::tuple<int, int, int>, int> wMaiores;
    std::vector<std::pair<std::tuple<int, int, int, int>, int>> wNovas;
    TDAOFactory* d = f.DAO;
    for (d->First(); !d->Eof(); d->Next()) {
      const int wChave = d->FN("BDCHAVE").AsInteger();
      if (wChave <= 0) continue;
      const int wTot = d->FN("BDORDEMTOT").AsInteger();
      const int wICMS = f.PorICMS ? d->FN("BDORDEMICMS").AsInteger() : 0;
      const auto k = std::make_tuple(wChave, wTot, wICMS);
      auto it = wMaiores.find(k);
      if (it == wMaiores.end()) {
        TTextoSQL q("SELECT COALESCE(MAX(C.BDORDEMC425), 0) FROM ");
        q.Identificador(f.Tabela) << " C WHERE C.BDCODEMP = " << FCodEmp << " AND C.BDCHAVE = " << wChave
          << " AND C.BDORDEMTOT = " << wTot;
        if (f.PorICMS) q << " AND C.BDORDEMICMS = " << wICMS;
        it = wMaiores.emplace(k, static_cast<int>(TConexaoBanco::Atual().ValorSQL(q.Texto()).AsInt64Def())).first;
      }
      if (it->second > 0)
        wNovas.push_back({std::make_tuple(wChave, wTot, wICMS, d->FN("BDORDEMC425").AsInteger()),
                          d->FN("BDORDEMC425").AsInteger() + it->second});
    }
    // From the highest order down, so that a renumbered row never meets one still to move.
    std::sort(wNovas.begin(), wNovas.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [k, wNova] : wNovas) {
      const auto [wChave, wTot, wICMS, wOrdem] = k;
      const bool wAchou =
          f.PorICMS ? d->SearchKey("BDCODEMP;BDCHAVE;BDORDEMTOT;BDORDEMICMS;BDORDEMC425",
                                   {Variant(FCodEmp), Variant(wChave), Variant(wTot), Variant(wICMS), Variant(wOrdem)})
                    : d->SearchKey("BDCODEMP;BDCHAVE;BDORDEMTOT;BDORDEMC425",
                                   {Variant(FCodEmp), Variant(wChave), Variant(wTot), Variant(wOrdem)});
      if (!wAchou) continue;
      d->Edit();
      d->FN("BDORDEMC425").SetAsInteger(wNova);
      d->Post();
    }
  }
}

// The readings and the rows go to their session tables once, at the end of the run.
void TImportacaoReducaoZC425MGR::EnviaSessao() {
  EnviaArvoreSessaoRedZ(FReducaoZDAO);
  for (TDAOFactory* d : {static_cast<TDAOFactory*>(FC425DAO), static_cast<TDAOFactory*>(FC425AliqDAO)}) {
    if (!d->GetHugeFileForTpIntegracao() || d->GetQtdPendentes() == 0) continue;
    d->CommitRetanning();
    d->pLimparDao();
  }
}

void TImportacaoReducaoZC425MGR::CarregaRegistrosDaosHugeFile() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CarregaRegistrosDaosHugeFile();
  if (FC425AliqDAO && FGravadas > 0) FC425AliqDAO->AjustaDiferencaValores();
}

void TImportacaoReducaoZC425MGR::ChamaProcessoTreeView() {
  FImportacaoVazia = true;
  if (!FC425DAO || FGravadas == 0) {
    if (!FRecusado && !(GetExecucaoDesassistida() || RespondedorDesassistidoAtivo()))
      MessageDlgKVT("Não há dados há serem importados", mtInformation, TMsgDlgButtons{mbOK}, 0);
    return;
  }
  // The rows under rate totals always come last: their confirmation is the readings' commit of the
  // whole session, which also takes what is left of the other rows and the session's readings.
  FListaDAO.clear();
  auto wTem = [](TDAOFactory* d) {
    if (d->GetSessaoImp() <= 0) return !d->IsEmpty();
    TTextoSQL q("SELECT COUNT(*) FROM ");
    q.Identificador(d->GetTableName()) << " WHERE BDSESSAO = " << d->GetSessaoImp();
    return TConexaoBanco::Atual().ValorSQL(q.Texto()).AsInt64Def() > 0 || !d->IsEmpty();
  };
  if (wTem(FC425DAO)) FListaDAO.push_back(FC425DAO);
  FListaDAO.push_back(FC425AliqDAO);
  FImportacaoVazia = false;
  const std::vector<TObjetoTela> wObjetos = {TObjetoTela::Inteiro(FCodEmp), TObjetoTela(FInconsistencias),
                                             TObjetoTela(static_cast<TComponent*>(this))};
  TComponent* wDono = GetDonoExecucao() ? GetDonoExecucao() : Owner();
  std::vector<TComponent*> wDAOs(FListaDAO.begin(), FListaDAO.end());
  TPackagesUtil::CarregaFormParamsObjListaDAO(cTelaRevisaoC425, wDono, wDAOs, wObjetos, wDAOs.front());
}

}  // namespace escrita
