// The São Paulo GIA over generated months: on a fresh database, companies of São Paulo each receive,
// in every month of a year, exits in SP and to another state and purchases from another state (three
// items each, of several CFOPs), stored one statement per row. Each company's year is then assessed
// as the worksheet runs it (the delivered plan), and every company and month exported as the export
// runs it. The run prints the worksheets and the files per second (the goal: 100 files/s or more),
// the memory, and the floor of the export: the rows of the file's procedure, of the header, the
// company and its balances and of the detail queries (CR 18, 30, 31) read whole for every company
// and month in the same run; the export's time over the
// floor's is printed as the ratio (the goal: within 2, that is a ratio of 0.5 or more). Every file
// is checked to hold one CR 05 and the CR 10 of its six CFOPs.
//
//   escrita_bench_giasp [companies] [months] [database file]
//
// The same months of as many companies of Santa Catarina are then assessed by the DIME (the plan the
// database delivers) and the rows its file reads (OKA_SP_EXP_DIME, the headers and plans) loaded by
// the export's data step for every company and month: the worksheets per second and the load against
// the floor of reading those rows whole. The DIME file itself is not written (its record layout is
// not at hand).
//
// The same months of as many companies of Minas Gerais, Paraná and Rio de Janeiro are then assessed by
// the DAPI, the GIA-PR (a plan of each in the companies' state parameters) and the GIA-RJ (the plan the
// database delivers) and every company and month exported by their file writers (the GIA-RJ also in one
// grouped file): the worksheets and the files per second of each; every file is checked to be there.
//
// The same months of as many companies of Espírito Santo and of Rondônia are then assessed by a plan of
// a few quadros (per-nature quadros included) and every company and month exported as the GIA-ES (DIEF)
// and the GIA-RO files: the worksheets and the files per second; every file is checked to hold its first
// and last records.
//
// Without a database file a new one is created (and removed) in the temporary folder.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "export/estaduais/uExportacao_DIME_MGR.h"
#include "export/estaduais/uExportacao_GIAES_MGR.h"
#include "export/estaduais/uExportacao_GIAMG_MGR.h"
#include "export/estaduais/uExportacao_GIAPR_MGR.h"
#include "export/estaduais/uExportacao_GIARJ_MGR.h"
#include "export/estaduais/uExportacao_GIARO_MGR.h"
#include "export/estaduais/uExportacao_GIASP_MGR.h"
#include "export/estaduais/uOKA_EMP_TDIMESCGERDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIAESGERDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIAMGGERDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIAPRGERDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIARJGERDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIAROGERDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIASPGERDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace GiaSpBench_ {

using bench::MemoriaMB;
using bench::PicoMB;
using bench::Segundos;

constexpr int cPrimeiraEmpresa = 1000;
constexpr int cPrimeiraEmpresaSC = 5000;
constexpr int cPrimeiraEmpresaMG = 6000;
constexpr int cPrimeiraEmpresaPR = 7000;
constexpr int cPrimeiraEmpresaRJ = 8000;
constexpr int cPrimeiraEmpresaES = 9000;
constexpr int cPrimeiraEmpresaRO = 10000;

int Referencia(int prMes) { return 202400 + prMes; }

// The cities and participants, then each company and its months (of São Paulo, or of Santa
// Catarina from company cPrimeiraEmpresaSC on, or of the city prCidade with the state registration
// prIE).
void Prepara(TConexaoBanco& c, int prEmpresas, int prMeses, int prPrimeira = cPrimeiraEmpresa, int prCidade = 0,
             const char* prIE = "110042490114") {
  c.ExecSQL(
      "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3550308, 'São Paulo', (select BDCODUF "
      "from TUF where BDSIGLAUF = 'SP'))");
  c.ExecSQL(
      "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (2927408, 'Salvador', (select BDCODUF "
      "from TUF where BDSIGLAUF = 'BA'))");
  c.ExecSQL(
      "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (4205407, 'Florianópolis', (select BDCODUF "
      "from TUF where BDSIGLAUF = 'SC'))");
  c.ExecSQL(
      "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3106200, 'Belo Horizonte', (select BDCODUF "
      "from TUF where BDSIGLAUF = 'MG'))");
  c.ExecSQL(
      "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (4106902, 'Curitiba', (select BDCODUF "
      "from TUF where BDSIGLAUF = 'PR'))");
  c.ExecSQL(
      "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3304557, 'Rio de Janeiro', (select BDCODUF "
      "from TUF where BDSIGLAUF = 'RJ'))");
  c.ExecSQL(
      "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3205309, 'Vitória', (select BDCODUF "
      "from TUF where BDSIGLAUF = 'ES'))");
  c.ExecSQL(
      "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (1100205, 'Porto Velho', (select BDCODUF "
      "from TUF where BDSIGLAUF = 'RO'))");
  c.ExecSQL(
      "update or insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (1, 'Cliente SP', "
      "'22.333.444/0001-90', '111222333444', 3550308)");
  c.ExecSQL(
      "update or insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (2, 'Cliente BA', "
      "'44.555.666/0001-72', '123456789', 2927408)");
  int wChave = prPrimeira == cPrimeiraEmpresa ? 0 : prPrimeira * 1000;
  for (int e = 0; e < prEmpresas; ++e) {
    const int wEmp = prPrimeira + e;
    TTextoSQL t("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID, BDCODCONFICMSSPED) values (");
    t << wEmp << ", 'Empresa', '12.345.678/0001-95', ";
    t.Literal(prIE);
    t << ", " << (prCidade ? prCidade : prPrimeira == cPrimeiraEmpresaSC ? 4205407 : 3550308) << ", 1)";
    c.ExecSQL(t.Texto());
    for (int m = 1; m <= prMeses; ++m) {
      const int wRef = Referencia(m);
      // Ten exits in SP, four to BA, six purchases from BA; three items each.
      const struct {
        const char* Cabecalho;
        const char* Itens;
        int Participante, Quantos, CFOP;
      } cLados[] = {{"OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", 1, 10, 5102000},
                    {"OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", 2, 4, 6102000},
                    {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", 2, 6, 2102000}};
      for (const auto& l : cLados)
        for (int d = 0; d < l.Quantos; ++d) {
          ++wChave;
          TTextoSQL h("insert into ");
          h.Identificador(l.Cabecalho) << " (BDCODEMP, BDCHAVE, BDCODTER, BDNUMDOCINI, BDMODELO, BDREFLAN, BDDATAEMISSAO) "
                                          "values ("
                                       << wEmp << ", " << wChave << ", " << l.Participante << ", " << wChave << ", 55, "
                                       << wRef << ", ";
          h.Data(EncodeDate(2024, m, 5));
          h << ")";
          c.ExecSQL(h.Texto());
          for (int i = 1; i <= 3; ++i) {
            TTextoSQL s("insert into ");
            s.Identificador(l.Itens) << " (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDBASEICMS, BDVLRICMS) "
                                        "values ("
                                     << wEmp << ", " << wChave << ", " << i << ", " << (l.CFOP + (i == 3 ? 1000 : 0))
                                     << ", " << Currency(1000 + 10 * i) << ", " << Currency(1000 + 10 * i) << ", "
                                     << Currency(120 + i) << ")";
            c.ExecSQL(s.Texto());
          }
        }
    }
  }
}

// The rows the export reads for one company and month, read whole.
size_t LePiso(TConexaoBanco& c, int prEmp, int prRef) {
  size_t w = 0;
  auto Le = [&](const TTextoSQL& s) { c.PercorreSQL(s.Texto(), [&](const std::vector<Variant>& l) { w += l.size(); }); };
  TTextoSQL p("select * from OKA_SP_EXP_GIASP(");
  p << prEmp << ", " << prRef << ", " << prRef << ")";
  Le(p);
  TTextoSQL d("select * from SP_OKA_EXPREG30_GIASP(");
  d << prEmp << ", " << prRef << ", " << prRef << ")";
  Le(d);
  TTextoSQL h("select * from OKA_EMP_TGIASPGER where BDCODPERIODO = 7 and BDCODEMP = ");
  h << prEmp << " and BDREFERENCIA = " << prRef;
  Le(h);
  // The company's registration and the previous balances.
  TTextoSQL e("select E.BDIEEMP, E.BDCNPJEMP from TEMPRESAS E where E.BDCODEMP = ");
  e << prEmp;
  Le(e);
  TTextoSQL b("select r.bdvalor, q.bdcodtipo from OKA_EMP_TGIASPGERREG r, OKA_ESTADOS_TCONFGIASPQ q where "
              "r.bdcodquadro = q.bdcodquadro and r.bdcodemp = ");
  b << prEmp << " and r.bdcodperiodo = 7 and r.bdreferencia = " << prRef << " and q.bdcodtipo in (93, 97)";
  Le(b);
  // The exempt interstate sales of register 18 and the export registrations of register 31.
  TTextoSQL z(
      "select M.BDNUMDOCINI, M.BDDATAEMISSAO, T.BDCGCTER, Z.BDCODMUNDEST, I.BDVLRCONTAB from OKA_EMP_TMOVSAI M join "
      "OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) join VW_TTERCEIRO T on "
      "(T.BDCODTER = M.BDCODTER) join OKA_BASE_TTAB_12GIASP Z on (Z.BDCODCID = T.BDCODCID) where M.BDCODEMP = ");
  z << prEmp << " and M.BDREFLAN = " << prRef << " and coalesce(I.BDISENTASICMS, 0) > 0";
  Le(z);
  TTextoSQL x(
      "select X.BDCHAVE, X.BDREGEXPORTACAO from OKA_EMP_TMOVSAI M join OKA_EMP_TMOVSAIEXPSP X on (X.BDCODEMP = "
      "M.BDCODEMP and X.BDCHAVE = M.BDCHAVE) where M.BDCODEMP = ");
  x << prEmp << " and M.BDREFLAN = " << prRef;
  Le(x);
  return w;
}

// The plans of the DAPI and of the GIA-PR (per-nature quadros of entries and exits, a quadro of the
// main pass), set in the state parameters of the companies of MG and PR.
void Planos(TConexaoBanco& c, int prEmpresas) {
  c.ExecSQL("insert into OKA_ESTADOS_TCONFGIAMG (BDCODCONF, BDDESCGIAMG) values (1, 'DAPI')");
  c.ExecSQL("insert into OKA_ESTADOS_TCONFGIAPR (BDCODCONF, BDDESCGIAPR) values (1, 'GIA-PR')");
  const struct {
    const char* UF;
    int Quadro, Tipo;
  } cQuadros[] = {{"MG", 2, 116}, {"MG", 35, 149}, {"MG", 10, 4}, {"PR", 2, 2}, {"PR", 3, 3}, {"PR", 5, 5}};
  for (const auto& q : cQuadros) {
    TTextoSQL w("insert into ");
    w.Identificador(std::string("OKA_ESTADOS_TCONFGIA") + q.UF + "Q")
        << " (BDCODQUADRO, BDDESCQUADRO, BDCLASSIFICACAO, BDTIPO, BDCODTIPO) values (" << q.Quadro << ", 'Quadro', '0"
        << q.Quadro << ".01', 1, " << q.Tipo << ")";
    c.ExecSQL(w.Texto());
    for (int f = 1; f <= 3; ++f) {
      TTextoSQL x("insert into ");
      x.Identificador(std::string("OKA_ESTADOS_TCONFGIA") + q.UF + "FORM")
          << " (BDCODCONF, BDCODQUADRO, BDNUMCAMPO, BDNUMITEM, BDDESCFORM, BDFORMULA) values (1, " << q.Quadro << ", "
          << f << ", " << f << ", 'campo', ";
      static const char* cColunas[] = {"BDVLRCONTAB", "BDBASEICMS", "BDVLRICMS"};
      const bool wNatureza = q.Tipo != 4 && q.Tipo != 5;
      const bool wEntradas = q.Tipo == 116 || q.Tipo == 2;
      x.Literal(wNatureza ? std::string(wEntradas ? "NATENT('" : "NATSAI('") + cColunas[f - 1] + "')"
                          : "VCS(5102) / " + std::to_string(f));
      x << ")";
      c.ExecSQL(x.Texto());
    }
  }
  for (int e = 0; e < prEmpresas; ++e)
    for (const char* u : {"MG", "PR"}) {
      TTextoSQL p("insert into ");
      p.Identificador(std::string("OKA_BASE_TEMPPAREST") + u) << " (BDCODEMP, BDREFEMP, ";
      p.Identificador(std::string("BDCODCONFGIA") + u) << ") values ("
                                                      << (u[0] == 'M' ? cPrimeiraEmpresaMG : cPrimeiraEmpresaPR) + e
                                                      << ", 202401, 1)";
      c.ExecSQL(p.Texto());
    }
}

// One state's declaration: every company's months assessed by its generation manager and exported by
// its file writer (one file per company and month, checked), the rates printed.
template <class TGeracao, class TArquivo>
void Declaracao(TConexaoBanco& c, const char* prNome, const char* prCabecalho, int prPrimeira, int prEmpresas,
                int prMeses, const fs::path& prPasta) {
  auto t0 = std::chrono::steady_clock::now();
  for (int e = 0; e < prEmpresas; ++e) {
    TComponent wDono(nullptr);
    auto* g = TGeracao::CreateMgr(&wDono, true);
    g->SetEmpresas({prPrimeira + e});
    g->SetRefIni(Referencia(1));
    g->SetRefFim(Referencia(prMeses));
    g->SetPerApu(taMensal);
    g->SetInconsistencia(new TInconsistencias_KVT(&wDono));
    g->Execute(&wDono);
  }
  const double wSegApuracao = Segundos(t0);
  const int wPlanilhas = prEmpresas * prMeses;
  TTextoSQL q("select count(*) from ");
  q.Identificador(prCabecalho) << " where BDCODPERIODO = 7";
  const long long wCabecalhos = c.ValorSQL(q.Texto()).AsInt64Def();
  if (wCabecalhos != wPlanilhas)
    throw Exception(std::string(prNome) + ": " + std::to_string(wCabecalhos) + " apurações de " + std::to_string(wPlanilhas));
  std::printf("%s: %d planilhas em %.2f s, %.1f planilhas/s\n", prNome, wPlanilhas, wSegApuracao,
              wPlanilhas / (wSegApuracao > 0 ? wSegApuracao : 1e-9));
  const fs::path wPasta = prPasta / prNome;
  fs::create_directories(wPasta);
  t0 = std::chrono::steady_clock::now();
  TComponent wDono(nullptr);
  auto* x = TArquivo::CreateMgr(&wDono);
  std::vector<std::string> wLista;
  for (int e = 0; e < prEmpresas; ++e) wLista.push_back(std::to_string(prPrimeira + e));
  x->SetCaminho(wPasta.string());
  x->SetListEmpresasExpBlocoP(wLista);
  x->SetReferenciaInicial(Referencia(1));
  x->SetReferenciaFinal(Referencia(prMeses));
  x->Exportar();
  const double wSegExportacao = Segundos(t0);
  if (static_cast<int>(x->Arquivos().size()) != wPlanilhas)
    throw Exception(std::string(prNome) + ": arquivos gravados: " + std::to_string(x->Arquivos().size()) + " de " +
                    std::to_string(wPlanilhas) + (x->Recusas().empty() ? "" : "; " + x->Recusas().front()));
  for (const std::string& a : x->Arquivos())
    if (!fs::exists(a) || fs::file_size(a) == 0) throw Exception(a + ": arquivo vazio");
  std::printf("%s: %d arquivos em %.2f s, %.1f arquivos/s\n", prNome, wPlanilhas, wSegExportacao,
              wPlanilhas / (wSegExportacao > 0 ? wSegExportacao : 1e-9));
}

// A plan 1 of the state's GIA (ES or RO) with value and per-nature quadros, and the state parameters of
// the companies naming it.
void PlanoEstado(TConexaoBanco& c, bool prES, int prEmpresas) {
  const std::string uf = prES ? "ES" : "RO";
  const std::string q = "OKA_ESTADOS_TCONFGIA" + uf + "Q", f = "OKA_ESTADOS_TCONFGIA" + uf + "FORM";
  TTextoSQL k("insert into ");
  k.Identificador("OKA_ESTADOS_TCONFGIA" + uf) << " (BDCODCONF) values (1)";
  c.ExecSQL(k.Texto());
  const struct {
    int Q;
    const char* Classe;
    int TipoES, TipoRO;
  } cQuadros[] = {{1, "01.01", 1, 1}, {3, "01.02", 210, 264}, {7, "01.03", 211, 268}, {4, "04.01", 4, 4}};
  for (const auto& x : cQuadros) {
    TTextoSQL w("insert into ");
    w.Identificador(q) << " (BDCODQUADRO, BDCLASSIFICACAO, BDCODTIPO) values (" << x.Q << ", ";
    w.Literal(x.Classe);
    w << ", " << (prES ? x.TipoES : x.TipoRO) << ")";
    c.ExecSQL(w.Texto());
  }
  const struct {
    int Q, Campo, Item;
    const char* Formula;
  } cFormulas[] = {{1, 1, 1, "VCS(5102, 6102)"}, {1, 2, 3, "VCE(2102)"},           {1, 3, 9318, "VCS(5102)"},
                   {3, 11, 1, "NATENT('BDVLRCONTAB')"}, {7, 16, 1, "NATSAI('BDVLRCONTAB')"}, {7, 17, 2, "NATSAI('BDVLRICMS')"},
                   {4, 1, 43, "VCS(6102)"},         {4, 2, 44, "VCE(2102)"},           {4, 3, 45, "VCS(5102)"}};
  for (const auto& x : cFormulas) {
    TTextoSQL w("insert into ");
    w.Identificador(f) << " (BDCODCONF, BDCODQUADRO, BDNUMCAMPO, BDNUMITEM, BDDESCFORM, BDFORMULA) values (1, " << x.Q
                       << ", " << x.Campo << ", " << x.Item << ", 'campo', ";
    w.Literal(x.Formula);
    w << ")";
    c.ExecSQL(w.Texto());
  }
  const int wPrimeira = prES ? cPrimeiraEmpresaES : cPrimeiraEmpresaRO;
  for (int e = 0; e < prEmpresas; ++e) {
    TTextoSQL p("insert into ");
    p.Identificador("OKA_BASE_TEMPPAREST" + uf) << " (BDCODEMP, BDREFEMP, ";
    p.Identificador("BDCODCONFGIA" + uf) << ") values (" << wPrimeira + e << ", 202401, 1)";
    c.ExecSQL(p.Texto());
  }
}

// The GIA of ES or RO of every company and month assessed and exported as one state's declaration; each
// file checked to hold its first and last records.
void GiaEstado(TConexaoBanco& c, const fs::path& prPasta, bool prES, int prEmpresas, int prMeses) {
  const int wPrimeira = prES ? cPrimeiraEmpresaES : cPrimeiraEmpresaRO;
  const char* wNome = prES ? "GIA-ES" : "GIA-RO";
  Prepara(c, prEmpresas, prMeses, wPrimeira, prES ? 3205309 : 1100205, prES ? "081234567" : "110042490114");
  PlanoEstado(c, prES, prEmpresas);
  if (prES)
    Declaracao<TOKA_EMP_TGIAESGERMGR, TExportacao_GIAES_MGR>(c, wNome, "OKA_EMP_TGIAESGER", wPrimeira, prEmpresas,
                                                             prMeses, prPasta);
  else
    Declaracao<TOKA_EMP_TGIAROGERMGR, TExportacao_GIARO_MGR>(c, wNome, "OKA_EMP_TGIAROGER", wPrimeira, prEmpresas,
                                                             prMeses, prPasta);
  for (const auto& a : fs::directory_iterator(prPasta / wNome)) {
    std::ifstream in(a.path(), std::ios::binary);
    std::string l, wPrimeiraLinha, wUltima;
    while (std::getline(in, l)) {
      if (wPrimeiraLinha.empty()) wPrimeiraLinha = l;
      wUltima = l;
    }
    const bool wOk = prES ? wPrimeiraLinha.rfind("1Arquivo de carga DIEF", 0) == 0 && wUltima.rfind("D", 0) == 0
                          : wPrimeiraLinha.rfind("ukqwqyt3_m", 0) == 0 && wUltima.rfind("yhijeqp2_k", 0) == 0;
    if (!wOk) throw Exception(a.path().string() + ": primeira ou última linha fora do leiaute");
  }
}

}  // namespace GiaSpBench_

int main(int argc, char** argv) {
  using namespace GiaSpBench_;
  const int wEmpresas = argc > 1 ? std::atoi(argv[1]) : 200;
  const int wMeses = argc > 2 ? std::atoi(argv[2]) : 12;
  return bench::RodaComBanco(
      "escrita_bench_giasp", "escrita-bench-giasp", argc > 3 ? argv[3] : "",
      wEmpresas <= 0 || wMeses <= 0 || wMeses > 12 ? "Informe o número de empresas (positivo) e de meses (1 a 12)."
                                                   : nullptr,
      [&](TConexaoBanco& wCon, const fs::path& wPasta) {
    TRespondedorRoteiro wDialogos;
    TInstalaRespondedor wInstala(wDialogos);
    auto t0 = std::chrono::steady_clock::now();
    Prepara(wCon, wEmpresas, wMeses);
    std::printf("%d empresas x %d meses gerados em %.2f s\n", wEmpresas, wMeses, Segundos(t0));
    const double wBase = MemoriaMB();

    t0 = std::chrono::steady_clock::now();
    for (int e = 0; e < wEmpresas; ++e) {
      TComponent wDono(nullptr);
      auto* g = TOKA_EMP_TGIASPGERMGR::CreateMgr(&wDono, true);
      g->SetEmpresas({cPrimeiraEmpresa + e});
      g->SetRefIni(Referencia(1));
      g->SetRefFim(Referencia(wMeses));
      g->SetPerApu(taMensal);
      auto* wLista = new TInconsistencias_KVT(&wDono);
      g->SetInconsistencia(wLista);
      g->Execute(&wDono);
    }
    const double wSegApuracao = Segundos(t0);
    const int wPlanilhas = wEmpresas * wMeses;
    std::printf("apuração: %d planilhas em %.2f s, %.1f planilhas/s\n", wPlanilhas, wSegApuracao,
                wPlanilhas / (wSegApuracao > 0 ? wSegApuracao : 1e-9));

    t0 = std::chrono::steady_clock::now();
    size_t wLidos = 0;
    for (int e = 0; e < wEmpresas; ++e)
      for (int m = 1; m <= wMeses; ++m) wLidos += LePiso(wCon, cPrimeiraEmpresa + e, Referencia(m));
    const double wSegPiso = Segundos(t0);
    if (wLidos == 0) throw Exception("O piso não leu nada.");

    t0 = std::chrono::steady_clock::now();
    TComponent wDono(nullptr);
    auto* x = TExportacao_GIASP_MGR::CreateMgr(&wDono);
    std::vector<std::string> wLista;
    for (int e = 0; e < wEmpresas; ++e) wLista.push_back(std::to_string(cPrimeiraEmpresa + e));
    x->SetCaminho(wPasta.string());
    x->SetListEmpresasExpBlocoP(wLista);
    x->SetReferenciaInicial(Referencia(1));
    x->SetReferenciaFinal(Referencia(wMeses));
    x->Exportar();
    const double wSegExportacao = Segundos(t0);
    if (static_cast<int>(x->Arquivos().size()) != wPlanilhas)
      throw Exception("Arquivos gravados: " + std::to_string(x->Arquivos().size()) + " de " +
                      std::to_string(wPlanilhas) + (x->Recusas().empty() ? "" : "; " + x->Recusas().front()));
    for (const std::string& a : x->Arquivos()) {
      std::ifstream f(a, std::ios::binary);
      std::string l;
      int w05 = 0, w10 = 0;
      while (std::getline(f, l)) {
        w05 += l.rfind("05", 0) == 0;
        w10 += l.rfind("10", 0) == 0;
      }
      if (w05 != 1 || w10 != 6) throw Exception(a + ": " + std::to_string(w05) + " CR 05 e " + std::to_string(w10) + " CR 10");
    }
    std::printf("exportação: %d arquivos em %.2f s, %.1f arquivos/s (meta: 100)\n", wPlanilhas, wSegExportacao,
                wPlanilhas / (wSegExportacao > 0 ? wSegExportacao : 1e-9));
    std::printf("  piso (as linhas do procedimento, do cabeçalho, da empresa, dos saldos e dos CR 18, 30 e 31 lidas "
                "inteiras): %.2f s; exportação / piso: "
                "%.2f vezes o tempo\n",
                wSegPiso, wSegPiso > 0 ? wSegExportacao / wSegPiso : 0.0);
    bench::ImprimeRazao("exportação", 1.0 / (wSegExportacao > 0 ? wSegExportacao : 1e-9),
                        1.0 / (wSegPiso > 0 ? wSegPiso : 1e-9));

    // The DIME of as many companies of Santa Catarina.
    Prepara(wCon, wEmpresas, wMeses, cPrimeiraEmpresaSC);
    t0 = std::chrono::steady_clock::now();
    for (int e = 0; e < wEmpresas; ++e) {
      TComponent wRun(nullptr);
      auto* g = TOKA_EMP_TDIMESCGERMGR::CreateMGR(&wRun, true, true);
      g->SetEmpresas({cPrimeiraEmpresaSC + e});
      g->SetRefIni(Referencia(1));
      g->SetRefFim(Referencia(wMeses));
      g->SetPerApu(taMensal);
      g->SetInconsistencia(new TInconsistencias_KVT(&wRun));
      g->Execute(&wRun);
    }
    const double wSegDime = Segundos(t0);
    const long long wCabecalhos = wCon.ValorSQL("select count(*) from OKA_EMP_TDIMESCGER").AsInt64Def();
    if (wCabecalhos != wPlanilhas) throw Exception("DIME: " + std::to_string(wCabecalhos) + " apurações de " + std::to_string(wPlanilhas));
    std::printf("DIME: %d planilhas em %.2f s, %.1f planilhas/s\n", wPlanilhas, wSegDime,
                wPlanilhas / (wSegDime > 0 ? wSegDime : 1e-9));
    t0 = std::chrono::steady_clock::now();
    size_t wLidosDime = 0;
    for (int e = 0; e < wEmpresas; ++e)
      for (int m = 1; m <= wMeses; ++m) {
        auto Le = [&](const TTextoSQL& q) {
          wCon.PercorreSQL(q.Texto(), [&](const std::vector<Variant>& l) { wLidosDime += l.size(); });
        };
        TTextoSQL p("select * from OKA_SP_EXP_DIME(");
        p << cPrimeiraEmpresaSC + e << ", " << Referencia(m) << ", " << Referencia(m) << ") where BDNUMCAMPO > 0";
        Le(p);
        TTextoSQL h("select * from OKA_EMP_TDIMESCGER where BDCODPERIODO = 7 and BDCODEMP = ");
        h << cPrimeiraEmpresaSC + e << " and BDREFERENCIA = " << Referencia(m);
        Le(h);
        Le(TTextoSQL("select c.BDCODCONFDIMESC, c.BDCODREGAPU, a.bdregapuexp FROM OKA_ESTADOS_TCONFDIMESC c, "
                     "OKA_ESTADOS_TCADREGAPU a where c.bdcodregapu = a.bdcodregapu"));
      }
    const double wSegPisoDime = Segundos(t0);
    if (wLidosDime == 0) throw Exception("O piso da DIME não leu nada.");
    t0 = std::chrono::steady_clock::now();
    for (int e = 0; e < wEmpresas; ++e)
      for (int m = 1; m <= wMeses; ++m) {
        auto* d = TExportacao_DIME_MGR::CreateMgr(&wDono);
        d->SetEmpresa(cPrimeiraEmpresaSC + e);
        d->SetReferenciaInicial(Referencia(m));
        d->SetReferenciaFinal(Referencia(m));
        d->CarregaDados();
        if (d->GetHaMovimento(cPrimeiraEmpresaSC + e, Referencia(m)) != "3") throw Exception("DIME sem movimento");
        delete d;
      }
    const double wSegDadosDime = Segundos(t0);
    std::printf("DIME: dados do arquivo de %d empresas e meses em %.2f s; piso %.2f s\n", wPlanilhas, wSegDadosDime,
                wSegPisoDime);
    bench::ImprimeRazao("dados da DIME", 1.0 / (wSegDadosDime > 0 ? wSegDadosDime : 1e-9),
                        1.0 / (wSegPisoDime > 0 ? wSegPisoDime : 1e-9));

    // The DAPI, the GIA-PR and the GIA-RJ of as many companies of their states.
    Prepara(wCon, wEmpresas, wMeses, cPrimeiraEmpresaMG, 3106200, "0623079040081");
    Prepara(wCon, wEmpresas, wMeses, cPrimeiraEmpresaPR, 4106902, "9031234506");
    Prepara(wCon, wEmpresas, wMeses, cPrimeiraEmpresaRJ, 3304557, "12345678");
    Planos(wCon, wEmpresas);
    Declaracao<TOKA_EMP_TGIAMGGERMGR, TExportacao_GIAMG_MGR>(wCon, "DAPI", "OKA_EMP_TGIAMGGER", cPrimeiraEmpresaMG,
                                                             wEmpresas, wMeses, wPasta);
    Declaracao<TOKA_EMP_TGIAPRGERMGR, TExportacao_GIAPR_MGR>(wCon, "GIA-PR", "OKA_EMP_TGIAPRGER", cPrimeiraEmpresaPR,
                                                             wEmpresas, wMeses, wPasta);
    Declaracao<TOKA_EMP_TGIARJGERMGR, TExportacao_GIARJ_MGR>(wCon, "GIA-RJ", "OKA_EMP_TGIARJGER", cPrimeiraEmpresaRJ,
                                                             wEmpresas, wMeses, wPasta);
    {
      t0 = std::chrono::steady_clock::now();
      auto* g = TExportacao_GIARJ_MGR::CreateMgr(&wDono);
      std::vector<std::string> wRJ;
      for (int e = 0; e < wEmpresas; ++e) wRJ.push_back(std::to_string(cPrimeiraEmpresaRJ + e));
      g->SetCaminho((wPasta / "GIA-RJ").string());
      g->SetListEmpresasExpBlocoP(wRJ);
      g->SetReferenciaInicial(Referencia(1));
      g->SetReferenciaFinal(Referencia(wMeses));
      g->SetAgruparRegistros(true);
      g->Exportar();
      if (g->Arquivos().size() != 1 || !g->Recusas().empty()) throw Exception("GIA-RJ agrupada sem o seu arquivo");
      std::printf("GIA-RJ agrupada: %d declarações num arquivo em %.2f s\n", wPlanilhas, Segundos(t0));
    }

    // The GIA of Espírito Santo and of Rondônia of as many companies.
    GiaEstado(wCon, wPasta, true, wEmpresas, wMeses);
    GiaEstado(wCon, wPasta, false, wEmpresas, wMeses);
    std::printf("memória: %.1f MB antes das apurações, pico %.1f MB\n", wBase, PicoMB());
      });
}
