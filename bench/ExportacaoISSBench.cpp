// The municipal ISS export over generated companies: half in a GISS Online city, half in a DEISS
// city, and one in a city of each of the other text and tagged layouts (Natal, Parnamirim, São José
// dos Campos, São Paulo, Rio de Janeiro, Recife, Thema, Montenegro, Bauhaus, Belo Horizonte, Betha,
// SimplISS, Sefinnet, DMS of Itajaí), each with service
// entries issued and received in every month of a year (two items each), stored one statement per
// row. The export of every company and month runs as the command runs it;
// the floor is the same rows read by the layouts' own statements (the GISS Online procedure, the DEISS
// items query) whole, in the same run. The run prints the files, the lines per second and the
// export's time over the floor's (the goal: within 2). Then one company of each layout written for one
// company and one month at a time (DIR, DMS-Te, SpeedGov, IPM) is exported alone for January.
//
//   escrita_bench_iss [companies] [entries per company and month] [database file]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "export/iss/uExportacaoDEISSMGR.h"
#include "export/iss/uExportacoesMunicipaisDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace ExportacaoISSBench_ {

using bench::PicoMB;
using bench::Segundos;

constexpr int cCidGiss = 3534401, cCidDeiss = 3304557;
// The cities of the other layouts: code, name, state, export type, files of a month with issued and
// received services, files of a month with issued ones only.
struct TCidadeBench {
  int Codigo;
  const char* Nome;
  int UF, Tipo, Arquivos, ArquivosSoEmitidos;
};
const TCidadeBench cOutras[] = {{3766, "Natal", 20, 50, 1, 1},          {3774, "Parnamirim", 20, 55, 1, 1},
                                {3549904, "Sao Jose dos Campos", 26, 68, 1, 1}, {3550308, "Sao Paulo", 26, 56, 1, 0},
                                {3304600, "Rio Bonito", 19, 59, 1, 0},  {2913, "Recife", 16, 57, 1, 0},
                                {4208203, "Itajai", 24, 19, 1, 1},      {4312401, "Montenegro", 23, 38, 2, 1},
                                {4300001, "Cidade Bauhaus", 23, 44, 1, 1}, {3106200, "Belo Horizonte", 13, 12, 1, 1},
                                {4209102, "Joinville", 24, 3, 2, 1},    {4216602, "Sao Jose", 24, 17, 1, 1},
                                {4205407, "Florianopolis", 24, 2, 1, 1}, {4208204, "Itajai DMS", 24, 13, 1, 1}};
// The layouts written for one company and one month at a time (numbered lots, one month's
// declaration): code, name, state, export type; one company each, exported alone for January.
const TCidadeBench cUmMes[] = {{3303302, "Niteroi", 19, 18, 1, 1},   {3170206, "Uberlandia", 13, 60, 1, 1},
                               {5208707, "Goiania", 9, 61, 1, 1},     {4203907, "Capinzal", 24, 6, 1, 1}};

long long Prepara(TConexaoBanco& c, int prEmpresas, int prNotas, std::vector<int>& prCodigos) {
  c.ExecSQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (3534401, 'Osasco', 26, "
            "3534401) matching (BDCODCID)");
  c.ExecSQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (3304557, 'Rio de Janeiro', "
            "19, 3304557) matching (BDCODCID)");
  c.ExecSQL("insert into OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) values (3534401, "
            "202001, 0, 1)");
  c.ExecSQL("insert into OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) values (3304557, "
            "202001, 0, 11)");
  c.ExecSQL("insert into TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDDESCATVM, BDALIQATVM) values (1, '01.07', 'Suporte', 2)");
  for (int t = 0; t < 100; ++t) {
    TTextoSQL q("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODPAIS, BDCODCID) values (");
    q << 5000 + t << ", 'Participante', ";
    q.Literal(t % 2 ? "11.222.333/0001-81" : "390.533.447-05") << ", 1058, " << (t % 3 ? cCidGiss : cCidDeiss) << ")";
    c.ExecSQL(q.Texto());
  }
  std::vector<TCidadeBench> wCidades(std::begin(cOutras), std::end(cOutras));
  wCidades.insert(wCidades.end(), std::begin(cUmMes), std::end(cUmMes));
  for (const TCidadeBench& o : wCidades) {
    TTextoSQL q("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (");
    q << o.Codigo << ", ";
    q.Literal(o.Nome) << ", " << o.UF << ", " << o.Codigo << ") matching (BDCODCID)";
    c.ExecSQL(q.Texto());
    TTextoSQL v("insert into OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) values (");
    v << o.Codigo << ", 202001, 0, " << o.Tipo << ")";
    c.ExecSQL(v.Texto());
  }
  long long w = 0;
  int wChave = 0;
  const int wOutras = static_cast<int>(wCidades.size());
  for (int e = 0; e < prEmpresas + wOutras; ++e) {
    const int wEmp = 1000 + e;
    const int wCidade = e < prEmpresas ? (e % 2 ? cCidDeiss : cCidGiss) : wCidades[e - prEmpresas].Codigo;
    prCodigos.push_back(wEmp);
    TTextoSQL q("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDIMEMP) values (");
    q << wEmp << ", 'Empresa', '11.444.777/0001-61', " << wCidade << ", '123')";
    c.ExecSQL(q.Texto());
    for (int m = 1; m <= 12; ++m)
      for (int n = 0; n < prNotas; ++n) {
        ++wChave;
        TTextoSQL h("insert into OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCODTER, BDNUMDOCINI, BDSERIE, BDDATAEMISSAO, "
                    "BDREFLAN, BDVALORNOTA, BDTIPLAN, BDCODSITNF, BDCODCID) values (");
        h << wEmp << ", " << wChave << ", " << 5000 + wChave % 100 << ", " << n + 1 << ", 'A', ";
        h.Data(EncodeDate(2024, m, 1 + n % 28)) << ", " << 202400 + m << ", " << Currency(1500 + n) << ", " << n % 2
                                                << ", 0, " << wCidade << ")";
        c.ExecSQL(h.Texto());
        for (int o = 1; o <= 2; ++o) {
          TTextoSQL i("insert into OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDCODATVM, BDVLRCONTAB, "
                      "BDBCISSSER, BDALIQREDISSSER, BDVLRISSSER) values (");
          i << wEmp << ", " << wChave << ", " << o << ", 5933000, 1, " << Currency(500 + o) << ", " << Currency(500 + o)
            << ", " << Currency(2) << ", " << Currency(10) << ")";
          c.ExecSQL(i.Texto());
        }
        w += 3;
      }
  }
  // The IPM company's entries carry the IPM data its import keeps (document type, tax situation).
  const int wIPM = 1000 + prEmpresas + wOutras - 1;
  c.ExecSQL("insert into OKA_BASE_TTABTIPODOCIPM (BDTIPODOC, BDCODCID, BDREFERENCIA, BDCODTIPODOCEXP, BDDESCRICAO) values "
            "(31, 4203907, 202001, '1', 'NFS-e')");
  c.ExecSQL("insert into OKA_BASE_TTABSITTRIBIPM (BDCODSIT, BDCODSITEXP, BDABREVIACAO, BDDESCRICAO) values (1, '0', 'TI', "
            "'Tributada integralmente')");
  c.ExecSQL("insert into OKA_EMP_TMOVSERCABIPM (BDCODEMP, BDCHAVE, BDTIPODOC, BDCODCID) select BDCODEMP, BDCHAVE, 31, "
            "4203907 from OKA_EMP_TMOVSER where BDCODEMP = " + std::to_string(wIPM));
  c.ExecSQL("insert into OKA_EMP_TMOVSERIPM (BDCODEMP, BDCHAVE, BDORDEM, BDCODSIT, BDTRIBUTAISS) select BDCODEMP, BDCHAVE, "
            "BDORDEM, 1, 'S' from OKA_EMP_TMOVSERITENS where BDCODEMP = " + std::to_string(wIPM));
  return w;
}

}  // namespace ExportacaoISSBench_

int main(int argc, char** argv) {
  using namespace ExportacaoISSBench_;
  const int wEmpresas = argc > 1 ? std::atoi(argv[1]) : 200;
  const int wNotas = argc > 2 ? std::atoi(argv[2]) : 10;
  return bench::RodaComBanco(
      "escrita_bench_iss", "escrita-bench-iss", argc > 3 ? argv[3] : "",
      wEmpresas <= 0 || wNotas <= 0 ? "Informe empresas e notas por mês (positivos)." : nullptr,
      [&](TConexaoBanco& wCon, const fs::path& wPasta) {
        TRespondedorRoteiro wDialogos;
        TInstalaRespondedor wInstala(wDialogos);
        auto t0 = std::chrono::steady_clock::now();
        std::vector<int> wCodigos;
        const long long wLinhas = Prepara(wCon, wEmpresas, wNotas, wCodigos);
        // The one-month companies are exported alone, after the run.
        const std::vector<int> wUmMes(wCodigos.end() - std::size(cUmMes), wCodigos.end());
        wCodigos.resize(wCodigos.size() - std::size(cUmMes));
        std::printf("%d empresas x 12 meses, %lld linhas geradas em %.2f s\n", wEmpresas, wLinhas, Segundos(t0));

        TComponent wTela(nullptr);
        auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
        wEmp->SetMultiplaSelecao(true);
        wEmp->SetSelecionados(wCodigos);
        auto* wIni = new TEdit_Date_Padrao_KVT(&wTela);
        wIni->SetData(EncodeDate(2024, 1, 1));
        auto* wFim = new TEdit_Date_Padrao_KVT(&wTela);
        wFim->SetData(EncodeDate(2024, 12, 31));
        auto* wEdPasta = new TEdit(&wTela);
        wEdPasta->SetText(wPasta.string());
        auto* wLista = new TInconsistencias_KVT(&wTela);
        auto* x = TExportacoesMunicipaisDBMGR::CreateMgr(&wTela);
        x->SetCodEmp(wEmp);
        x->SetDataIni(wIni);
        x->SetDataFim(wFim);
        x->SetArquivo(wEdPasta);
        x->SetInconsistencias_KVT(wLista);

        // The floor: the layouts' statements of every company and month read whole.
        auto* d = TExportacaoDEISSMGR::CreateMgr(&wTela);
        d->SetDataIni(wIni);
        d->SetDataFim(wFim);
        t0 = std::chrono::steady_clock::now();
        long long wLidas = 0;
        for (size_t e = 0; e < static_cast<size_t>(wEmpresas); ++e)
          for (int m = 1; m <= 12; ++m) {
            if (e % 2 == 0) {
              char wSQL[256];
              std::snprintf(wSQL, sizeof wSQL,
                            "select * from OKA_SP_EXP_GISSONLINE(%d, 0, '2024-%02d-01', '2024-%02d-%02d', %d, 'FALSE') "
                            "order by bdcodemp, bdtiporeg, bddataemissao, bdcodter, bdnumdocini, bdchave",
                            wCodigos[e], m, m, DaysInAMonth(2024, m), 202400 + m);
              wCon.PercorreSQL(wSQL, [&](const std::vector<Variant>&) { ++wLidas; });
            } else {
              d->FEmpAtu = std::to_string(wCodigos[e]);
              d->FRefAtu = std::to_string(202400 + m);
              wCon.PercorreSQL(d->GetSQLItens(), [&](const std::vector<Variant>&) { ++wLidas; });
            }
          }
        const double wSegPiso = Segundos(t0);
        if (wLidas == 0) throw Exception("O piso não leu nada.");

        t0 = std::chrono::steady_clock::now();
        x->Execute();
        const double wSegExportacao = Segundos(t0);
        int wEsperados = wEmpresas * 12;
        for (const TCidadeBench& o : cOutras) wEsperados += 12 * (wNotas >= 2 ? o.Arquivos : o.ArquivosSoEmitidos);
        if (static_cast<int>(x->GetArquivosExp().size()) != wEsperados)
          throw Exception("Arquivos gravados: " + std::to_string(x->GetArquivosExp().size()) + " de " +
                          std::to_string(wEsperados));
        long long wLinhasArq = 0;
        for (const std::string& a : x->GetArquivosExp()) {
          std::ifstream f(a, std::ios::binary);
          std::string l;
          while (std::getline(f, l)) ++wLinhasArq;
        }
        std::printf("exportação: %d arquivos, %lld linhas em %.2f s, %.0f linhas/s\n", wEsperados, wLinhasArq,
                    wSegExportacao, wLinhasArq / (wSegExportacao > 0 ? wSegExportacao : 1e-9));
        std::printf("  piso (as consultas dos leiautes lidas inteiras, %lld linhas): %.2f s; exportação / piso: %.2f "
                    "vezes o tempo (meta: 2)\n",
                    wLidas, wSegPiso, wSegPiso > 0 ? wSegExportacao / wSegPiso : 0.0);
        bench::ImprimeRazao("exportação", 1.0 / (wSegExportacao > 0 ? wSegExportacao : 1e-9),
                            1.0 / (wSegPiso > 0 ? wSegPiso : 1e-9));
        // The layouts of one company and one month: January of each alone, as the command runs them.
        t0 = std::chrono::steady_clock::now();
        size_t wUmMesArquivos = 0;
        for (size_t i = 0; i < wUmMes.size(); ++i) {
          TComponent wTelaMes(nullptr);
          auto* e = new TEdit_Codigo_Search_KVT(&wTelaMes);
          e->SetMultiplaSelecao(true);
          e->SetSelecionados({wUmMes[i]});
          auto* a = new TEdit_Date_Padrao_KVT(&wTelaMes);
          a->SetData(EncodeDate(2024, 1, 1));
          auto* b = new TEdit_Date_Padrao_KVT(&wTelaMes);
          b->SetData(EncodeDate(2024, 1, 31));
          auto* m = TExportacoesMunicipaisDBMGR::CreateMgr(&wTelaMes);
          m->SetCodEmp(e);
          m->SetDataIni(a);
          m->SetDataFim(b);
          m->SetArquivo(wEdPasta);
          m->SetInconsistencias_KVT(new TInconsistencias_KVT(&wTelaMes));
          auto* l = new TEdit(&wTelaMes);
          l->SetText("7");
          m->EditLote = l;
          m->ckNaoExpParticipantesCidade = new TCheckBox(&wTelaMes);
          m->ckExpServRedZ = new TCheckBox(&wTelaMes);
          m->Execute();
          if (m->GetArquivosExp().empty())
            throw Exception(std::string("O leiaute de ") + cUmMes[i].Nome + " não gravou arquivo.");
          wUmMesArquivos += m->GetArquivosExp().size();
        }
        std::printf("leiautes de uma empresa e um mês (DIR, DMS-Te, SpeedGov, IPM): %zu arquivos em %.2f s\n",
                    wUmMesArquivos, Segundos(t0));
        std::printf("memória: pico %.1f MB\n", PicoMB());
      });
}
