// Every row an NF-e run stages and confirms, compared whole with the picture kept beside the tests
// (tests/fixtures/nfe/importacao_retrato_*.txt): notes as real issuers write them (freight, insurance,
// other expenses, discounts, IPI, ST, several CFOP and several CST on one note, two lines of one
// CFOP, a supplier from a city the database does not know, a sale to a final consumer of another
// state with its interstate shares, a buyer abroad), entries and exits, for two companies, run
// twice, by both roads of the host: unattended (the rows staged in the session tables, then
// confirmed) and through the review (the rows held in memory, then confirmed by its handler). A
// change in what the import writes shows here as the rows that differ; the ledger and orphan checks
// run after every run.
//
// A deliberate change of what is stored writes the picture again:
//   ESCRITA_RETRATO_GRAVAR=1 escrita_app_tests --gtest_filter='ImportacaoNFeRetrato.*'

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/NFeTeste.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportacaoNFeRetratoTest_ {

using namespace teste::nfe;

// Rows by table, each as the text of its filled columns ("COLUMN=value").
using TRetrato = std::map<std::string, std::vector<std::string>>;

// Columns whose value is the moment or the machine of the run, not what the documents said.
const std::set<std::string> cColunasDaExecucao = {};

std::string Valor(const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); }

// The rows of every table of the connection: the stored ones and the session tables it holds.
TRetrato RetratoConexao(TConexaoBanco& prCon, const std::string& prPasta) {
  TRetrato w;
  for (const auto& t : prCon.ConsultaSQL("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                         "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL")) {
    const std::string wTabela = t[0].AsString();
    std::vector<std::string> wColunas;
    for (const auto& c : prCon.ConsultaSQL("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                                           "RDB$RELATION_NAME = '" + wTabela + "' ORDER BY RDB$FIELD_POSITION"))
      wColunas.push_back(c[0].AsString());
    std::vector<std::string> wLinhas;
    for (const auto& l : prCon.ConsultaSQL("SELECT * FROM " + wTabela)) {
      std::string r;
      for (size_t i = 0; i < l.size() && i < wColunas.size(); ++i) {
        if (l[i].IsNull()) continue;
        std::string v = cColunasDaExecucao.count(wColunas[i]) ? std::string("*") : Valor(l[i]);
        for (size_t p = v.find(prPasta); !prPasta.empty() && p != std::string::npos; p = v.find(prPasta))
          v.replace(p, prPasta.size(), "<pasta>");
        r += (r.empty() ? "" : " ") + wColunas[i] + "=" + v;
      }
      wLinhas.push_back(r);
    }
    if (wLinhas.empty()) continue;
    std::sort(wLinhas.begin(), wLinhas.end());
    w[wTabela] = std::move(wLinhas);
  }
  return w;
}

// The rows held in memory by the objects of a review and by everything hanging on them.
void RetratoObjeto(TDAOFactory* d, const std::string& prCaminho, std::set<TDAOFactory*>& prVistos, TRetrato& w) {
  if (!d || !prVistos.insert(d).second) return;
  const std::string wNome = prCaminho + "/" + std::string(d->ClassName());
  if (d->Active()) {
    const int wAtual = d->GetRecNo();
    std::vector<std::string> wLinhas;
    for (d->First(); !d->Eof(); d->Next()) {
      std::string r;
      for (int i = 0; i < d->FieldCount(); ++i) {
        TField& f = d->Fields(i);
        if (f.IsNull()) continue;
        r += (r.empty() ? "" : " ") + f.FieldName() + "=" +
             (cColunasDaExecucao.count(f.FieldName()) ? std::string("*") : f.AsString());
      }
      wLinhas.push_back(r);
    }
    if (wAtual > 0) d->SetRecNo(wAtual);
    std::sort(wLinhas.begin(), wLinhas.end());
    if (!wLinhas.empty()) {
      auto& v = w["memória " + wNome];
      v.insert(v.end(), wLinhas.begin(), wLinhas.end());
      std::sort(v.begin(), v.end());
    }
  }
  for (TDAOFactory* f : std::vector<TDAOFactory*>(d->GetAggregates())) {
    f->SetLigacaoMestreSuspensa(true);
    RetratoObjeto(f, wNome, prVistos, w);
    f->SetLigacaoMestreSuspensa(false);
  }
}

// What changed from one picture to the next: "+TABLE row" added, "-TABLE row" gone.
std::vector<std::string> Mudancas(const TRetrato& prAntes, const TRetrato& prDepois) {
  std::vector<std::string> w;
  std::set<std::string> wTabelas;
  for (const auto& [t, l] : prAntes) wTabelas.insert(t);
  for (const auto& [t, l] : prDepois) wTabelas.insert(t);
  static const std::vector<std::string> cVazia;
  for (const auto& t : wTabelas) {
    const auto a = prAntes.find(t), b = prDepois.find(t);
    const auto& la = a == prAntes.end() ? cVazia : a->second;
    const auto& lb = b == prDepois.end() ? cVazia : b->second;
    std::vector<std::string> wMais, wMenos;
    std::set_difference(lb.begin(), lb.end(), la.begin(), la.end(), std::back_inserter(wMais));
    std::set_difference(la.begin(), la.end(), lb.begin(), lb.end(), std::back_inserter(wMenos));
    for (const auto& r : wMenos) w.push_back("-" + t + " " + r);
    for (const auto& r : wMais) w.push_back("+" + t + " " + r);
  }
  return w;
}

// The facade with a look at the rows between the run and its review.
class TFachadaComRetrato : public TImportacaoPadraoYK {
public:
  using TImportacaoPadraoYK::TImportacaoPadraoYK;
  std::function<void()> FAntesDaRevisao;
  void GetDadosEspecificos() override {
    TImportacaoPadraoYK::GetDadosEspecificos();
    if (FAntesDaRevisao) FAntesDaRevisao();
  }
};

// The notes of a company (prCNPJ): two entries and three exits.
std::vector<TNota> Notas(const char* prCNPJ) {
  std::vector<TNota> w;
  // Entry of a supplier of the same city: two lines of one CFOP (freight, discount, insurance, IPI),
  // one with ST, one exempt of the CFOP of the first two (another CST on the same item).
  TNota e1;
  e1.Numero = 501;
  e1.Dest = prCNPJ;
  e1.ModFrete = 0;
  e1.Linhas = {{"5102", 20000, 1000, 0, 0, 500, 2000, 0},
               {"5102", 9464, 1000, 200, 0, 0, 1264, 0},
               {"5401", 30000, 1500, 0, 0, 0, 0, 4200},
               {"5102", 10000, 0, 0, 0, 0, 0, 0, true}};
  w.push_back(e1);
  // Entry of a supplier of another state, from a city the database does not know: IPI and freight.
  TNota e2;
  e2.Numero = 502;
  e2.Emit = "45678901000175";
  e2.Dest = prCNPJ;
  e2.CMunEmit = "4106902";
  e2.XMunEmit = "Curitiba";
  e2.UFEmit = "PR";
  e2.ModFrete = 1;
  e2.Linhas = {{"6102", 50000, 2500, 0, 300, 0, 5000, 0}, {"6102", 12345, 617, 0, 0, 123, 1234, 0}};
  w.push_back(e2);
  // Sale to a customer: other expenses, discount, ST, two CFOP.
  TNota s1;
  s1.Numero = 601;
  s1.Emit = prCNPJ;
  s1.Dest = cFornecedor;
  s1.ModFrete = 0;
  s1.Linhas = {{"5102", 15000, 0, 0, 250, 750, 0, 0},
               {"5405", 8000, 400, 0, 0, 0, 0, 960},
               {"5102", 7000, 350, 150, 0, 0, 0, 0}};
  w.push_back(s1);
  // Sale to a final consumer of another state (not an ICMS contributor) with the interstate shares.
  TNota s2;
  s2.Numero = 602;
  s2.Emit = prCNPJ;
  s2.Dest = "33444555000424";
  s2.CMunDest = "3106200";
  s2.XMunDest = "Belo Horizonte";
  s2.UFDest = "MG";
  s2.ConsumidorFinal = true;
  s2.FCPUFDest = 200;
  s2.ICMSUFDest = 600;
  s2.ICMSUFRemet = 0;
  s2.Linhas = {{"6108", 6000, 300, 0, 0, 0, 0, 0}, {"6108", 4000, 200, 0, 0, 100, 0, 0}};
  w.push_back(s2);
  // Sale to a buyer abroad.
  TNota s3;
  s3.Numero = 603;
  s3.Emit = prCNPJ;
  s3.Dest = "";
  s3.Linhas = {{"7102", 90000, 0, 0, 0, 0, 0, 0, true}};
  w.push_back(s3);
  return w;
}

class ImportacaoNFeRetrato : public teste::TComandoTeste {
protected:
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  int FArquivo = 0;

  void SetUp() override {
    TComandoTeste::SetUp();
    TPackagesUtil::RemoveTodasTelas();
    TAmbiente::SetReferenciaAtual(202403);
    ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
    teste::InstalaConfiguracoesPadraoApuracao(FBanco.Conexao());
    // Company 1 keeps IPI, adds the freight to the accounting value and keeps the SPED data of
    // its documents; company 2 stays as the command line registered it.
    FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDSOMFREVLRCONTAB = 'TRUE', BDCODCONFICMSSPED = 1, BDCODCONFIPI = "
                             "(SELECT MIN(BDCODCONFIPI) FROM OKA_BASE_TCONFIPI) WHERE BDCODEMP = 1");
  }
  void TearDown() override {
    TPackagesUtil::RemoveTodasTelas();
    TComandoTeste::TearDown();
  }

  // One run of the company's notes; the rows staged (between the run and its review) and the rows
  // confirmed, each as the changes from the picture before the run, go to prSaida.
  void Roda(int prEmp, bool prTela, const std::string& prTitulo, std::vector<std::string>& prSaida) {
    const std::string wPasta = FPasta.string();
    const TRetrato wAntes = RetratoConexao(FBanco.Conexao(), wPasta);
    std::vector<std::string> wEncenadas;
    auto* f = new TFachadaComRetrato(FDono.get(), tdNFe);
    std::unique_ptr<TFachadaComRetrato> wDono(f);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = prTela;
    f->FAntesDaRevisao = [&] { wEncenadas = Mudancas(wAntes, RetratoConexao(FBanco.Conexao(), wPasta)); };
    std::vector<std::string> wMemoria, wRetidas;
    const TManipuladorTela wConfirma = ManipuladorConfirmacaoSemTela("TUtilImportacao_NFe_Treeview", &wRetidas);
    if (prTela) {
      TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView", [&](const TPedidoTela& p) {
        TRetrato w;
        std::set<TDAOFactory*> wVistos;
        for (TComponent* c : p.FListaDAO) RetratoObjeto(dynamic_cast<TDAOFactory*>(c), "", wVistos, w);
        wMemoria = Mudancas({}, w);
        wConfirma(p);
      });
    }
    for (const auto& n : Notas(prEmp == 1 ? cEmpresa : cOutra)) {
      const auto p = FPasta / ("nfe-" + std::to_string(++FArquivo) + ".xml");
      std::ofstream(p, std::ios::binary) << TextoNota(n);
      f->FDiretorioArquivos.push_back({p.string(), nullptr});
    }
    EXPECT_TRUE(f->IniciaProcesso()) << prTitulo;
    wDono.reset();
    TPackagesUtil::RemoveTodasTelas();
    const std::vector<std::string> wConfirmadas = Mudancas(wAntes, RetratoConexao(FBanco.Conexao(), wPasta));
    ConfereLivros(prTitulo);
    auto Secao = [&](const std::string& prNome, const std::vector<std::string>& prLinhas) {
      prSaida.push_back("== " + prTitulo + ": " + prNome + " (" + std::to_string(prLinhas.size()) + ")");
      prSaida.insert(prSaida.end(), prLinhas.begin(), prLinhas.end());
    };
    Secao("na sessão", wEncenadas);
    if (prTela) Secao("em memória", wMemoria);
    Secao("retidas", wRetidas);
    Secao("gravadas", wConfirmadas);
  }

  void ComparaComRetrato(bool prTela, const std::string& prArquivo);
};

// The runs of one road (unattended, or through the review), compared with its picture.
void ImportacaoNFeRetrato::ComparaComRetrato(bool prTela, const std::string& prArquivo) {
  std::vector<std::string> wLinhas;
  for (const int wEmp : {1, 2})
    for (const int wVez : {1, 2})
      Roda(wEmp, prTela, "empresa " + std::to_string(wEmp) + ", vez " + std::to_string(wVez), wLinhas);
  const std::filesystem::path wArquivo = std::filesystem::path(ESCRITA_FIXTURES_DIR) / "nfe" / prArquivo;
  if (const char* g = std::getenv("ESCRITA_RETRATO_GRAVAR"); g && *g == '1') {
    std::filesystem::create_directories(wArquivo.parent_path());
    std::ofstream o(wArquivo, std::ios::binary);
    for (const auto& l : wLinhas) o << l << "\n";
    GTEST_SKIP() << "retrato gravado em " << wArquivo.string();
  }
  std::ifstream i(wArquivo, std::ios::binary);
  ASSERT_TRUE(i) << "sem o retrato " << wArquivo.string() << " (ESCRITA_RETRATO_GRAVAR=1 o grava)";
  std::vector<std::string> wEsperadas;
  for (std::string l; std::getline(i, l);) wEsperadas.push_back(l);
  // By section: the rows the picture has and the run did not write, and those the run wrote anew.
  auto PorSecao = [](const std::vector<std::string>& prLinhas) {
    std::map<std::string, std::vector<std::string>> w;
    std::string wSecao;
    for (const auto& l : prLinhas)
      if (l.rfind("== ", 0) == 0)
        w[wSecao = l.substr(0, l.rfind(" ("))];
      else
        w[wSecao].push_back(l);
    for (auto& [k, v] : w) std::sort(v.begin(), v.end());
    return w;
  };
  const auto a = PorSecao(wEsperadas), b = PorSecao(wLinhas);
  std::set<std::string> wSecoes;
  for (const auto& [k, v] : a) wSecoes.insert(k);
  for (const auto& [k, v] : b) wSecoes.insert(k);
  std::ostringstream wDiferencas;
  size_t wQtd = 0;
  static const std::vector<std::string> cVazia;
  for (const auto& k : wSecoes) {
    const auto ia = a.find(k), ib = b.find(k);
    const auto& la = ia == a.end() ? cVazia : ia->second;
    const auto& lb = ib == b.end() ? cVazia : ib->second;
    std::vector<std::string> wFaltam, wSobram;
    std::set_difference(la.begin(), la.end(), lb.begin(), lb.end(), std::back_inserter(wFaltam));
    std::set_difference(lb.begin(), lb.end(), la.begin(), la.end(), std::back_inserter(wSobram));
    if (wFaltam.empty() && wSobram.empty() && (ia == a.end()) == (ib == b.end())) continue;
    wQtd += wFaltam.size() + wSobram.size() + 1;
    wDiferencas << k << (ia == a.end() ? " (só na execução)" : ib == b.end() ? " (só no retrato)" : "") << "\n";
    size_t n = 0;
    for (const auto& l : wFaltam)
      if (++n <= 20) wDiferencas << "  no retrato: " << l << "\n";
    for (const auto& l : wSobram)
      if (++n <= 40) wDiferencas << "  na execução: " << l << "\n";
  }
  EXPECT_EQ(wQtd, 0u) << wDiferencas.str();
}

TEST_F(ImportacaoNFeRetrato, UnattendedRunsStageAndConfirmThePicturesRows) {
  ComparaComRetrato(false, "importacao_retrato_sem_revisao.txt");
}

TEST_F(ImportacaoNFeRetrato, RunsThroughTheReviewHoldAndConfirmThePicturesRows) {
  ComparaComRetrato(true, "importacao_retrato_revisao.txt");
}

// A note with its lines' FCP retained by ST (vFCPST of each ICMS10 group, their total in ICMSTot,
// the note's value holding it): prFCP in cents per line, in order.
std::string ComFCPST(const TNota& n, const std::vector<long long>& prFCP) {
  std::string t = TextoNota(n);
  long long wTotal = 0;
  size_t p = 0;
  for (long long f : prFCP) {
    p = t.find("</ICMS10>", p);
    if (p == std::string::npos) break;
    const std::string g = "<vBCFCPST>0.00</vBCFCPST><pFCPST>2.00</pFCPST><vFCPST>" + Dinheiro(f) + "</vFCPST>";
    t.insert(p, g);
    p += g.size() + 9;
    wTotal += f;
  }
  const std::string v = Dinheiro(ValorNota(n)), w = Dinheiro(ValorNota(n) + wTotal);
  for (const char* tag : {"vNF", "vOrig", "vLiq", "vDup"}) {
    const std::string a = std::string("<") + tag + ">" + v + "</" + tag + ">", b = std::string("<") + tag + ">" + w + "</" + tag + ">";
    for (size_t q = t.find(a); q != std::string::npos; q = t.find(a, q + b.size())) t.replace(q, a.size(), b);
  }
  const auto q = t.find("</vST>") + 6;
  t.insert(q, "<vFCPST>" + Dinheiro(wTotal) + "</vFCPST>");
  return t;
}

// Two lines of one CFOP with their FCP retained by ST give the item line the same amounts as one
// line of their sums: each line's FCP is taken once (the item's exempt amount once lost the earlier
// lines' FCP again for every later line of its CFOP, for a company outside SP). Entries and exits,
// again nothing new.
TEST_F(ImportacaoNFeRetrato, EachLinesFCPRetainedByStIsTakenOnceByItsItemLine) {
  FBanco.Conexao().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (4106902, 'Curitiba', "
                           "(SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'PR'), 4106902)");
  FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODCID = 4106902, BDCODUF = (SELECT BDCODUF FROM TUF WHERE BDSIGLAUF "
                           "= 'PR') WHERE BDCODEMP = 1");
  std::vector<std::string> wArquivos;
  auto Nota = [&](int prNumero, bool prSaida, const std::vector<TLinhaNota>& prLinhas, const std::vector<long long>& prFCP) {
    TNota n;
    n.Numero = prNumero;
    n.Emit = prSaida ? cEmpresa : cFornecedor;
    n.Dest = prSaida ? cFornecedor : cEmpresa;
    for (auto* c : {&n.CMunEmit, &n.CMunDest}) *c = "4106902";
    for (auto* c : {&n.XMunEmit, &n.XMunDest}) *c = "Curitiba";
    for (auto* c : {&n.UFEmit, &n.UFDest}) *c = "PR";
    n.Linhas = prLinhas;
    return ComFCPST(n, prFCP);
  };
  for (const bool wSaida : {false, true}) {
    const int k = wSaida ? 800 : 700;
    wArquivos.push_back(Nota(k + 1, wSaida, {{"5401", 10000, 0, 0, 0, 0, 0, 1800}, {"5401", 20000, 0, 0, 0, 0, 0, 3600}},
                             {200, 400}));
    wArquivos.push_back(Nota(k + 2, wSaida, {{"5401", 30000, 0, 0, 0, 0, 0, 5400}}, {600}));
  }
  const std::string cItens = "select h.BDNUMDOCINI, i.BDVLRCONTAB, i.BDBASEICMS, i.BDVLRICMS, i.BDISENTASICMS, "
                             "i.BDOUTRASICMS, i.BDVLRST, i.BDFCPRETIDO from OKA_EMP_TMOV%1ITENS i join OKA_EMP_TMOV%1 h on "
                             "h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE where i.BDCODEMP = 1 order by 1";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    std::unique_ptr<TImportacaoPadraoYK> wDono(f);
    f->FCodEmp = 1;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const auto& t : wArquivos) {
      const auto p = FPasta / ("fcp-" + std::to_string(++FArquivo) + ".xml");
      std::ofstream(p, std::ios::binary) << t;
      f->FDiretorioArquivos.push_back({p.string(), nullptr});
    }
    ASSERT_TRUE(f->IniciaProcesso());
    wDono.reset();
    ConfereLivros("vez " + std::to_string(wVez));
    for (const char* wLado : {"ENT", "SAI"}) {
      std::string q = cItens;
      for (size_t p = q.find("%1"); p != std::string::npos; p = q.find("%1")) q.replace(p, 2, wLado);
      std::vector<std::string> wItens;
      for (const auto& l : FBanco.Conexao().ConsultaSQL(q)) {
        std::string r;
        for (size_t c = 1; c < l.size(); ++c) r += (c > 1 ? "|" : "") + ImportacaoNFeRetratoTest_::Valor(l[c]);
        wItens.push_back(r);
      }
      ASSERT_EQ(wItens.size(), 2u) << wLado << " vez " << wVez;
      EXPECT_EQ(wItens[0], wItens[1]) << wLado << " vez " << wVez << ": two lines against one line of their sums";
    }
  }
}

}  // namespace ImportacaoNFeRetratoTest_
}  // namespace escrita
