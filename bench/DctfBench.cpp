// The DCTF over generated head offices: on a fresh database, matrices each with branches, every
// company with DARF guides of the month (PIS of the matrix and branches, centralised; IRRF 0668 by
// establishment), most of them paid, stored one statement per row. The export of every matrix runs
// as the command runs it; the floor is the export's main query alone, read whole on the same rows in
// the same run. The run prints the files, the DARF rows per second and the export's time over the
// floor's (the goal: within 3). Every file is checked to end with a T9 that counts its lines.
//
//   escrita_bench_dctf [matrices] [branches per matrix] [guides per company] [database file]
//
// Without a database file a new one is created (and removed) in the temporary folder.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "core/uUtil_YK.h"
#include "export/federal/uExportacaoDctfDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/StdCtrls.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace DctfBench_ {

using bench::PicoMB;
using bench::Segundos;

constexpr int cPeriodo = 202305;

// The registries, then each matrix with its branches and their guides; answers the DARF rows.
long long Prepara(TConexaoBanco& c, int prMatrizes, int prFiliais, int prGuias, std::vector<int>& prEmpresas) {
  c.ExecSQL("insert into TTIPOIMPOSTO (BDCODTIPIMP, BDDESCTIPIMP, BDEXP, BDORDEMEXPMIT) values (2, 'IRRF', '02', 2)");
  c.ExecSQL("insert into TTIPOIMPOSTO (BDCODTIPIMP, BDDESCTIPIMP, BDEXP, BDORDEMEXPMIT) values (6, 'PIS', '06', 6)");
  c.ExecSQL("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDTIPOIMPOSTO) values (668, 'IRRF', '0668', 2)");
  c.ExecSQL("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDTIPOIMPOSTO) values (8109, 'PIS', '8109', 6)");
  c.ExecSQL("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDVARIACAO, BDPERAPURACAO) values (2, 'PIS', 1, "
            "'02', 6)");
  c.ExecSQL("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDVARIACAO, BDPERAPURACAO) values (3, 'IRRF', 1, "
            "'01', 6)");
  c.ExecSQL("insert into TVARIACAO_RECEITA (BDCODREC, BDVARIACAO) values (8109, '02')");
  c.ExecSQL("insert into TVARIACAO_RECEITA (BDCODREC, BDVARIACAO) values (668, '01')");
  long long wLinhas = 0;
  int wChave = 0;
  for (int m = 0; m < prMatrizes; ++m) {
    const int wMatriz = 1000 + m * (prFiliais + 1);
    for (int f = 0; f <= prFiliais; ++f) {
      const int wEmp = wMatriz + f;
      prEmpresas.push_back(wEmp);
      char wCNPJ[32];
      std::snprintf(wCNPJ, sizeof wCNPJ, "%08d%04d00", 10000000 + m, f + 1);
      TTextoSQL e("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ, BDCODUF) values (");
      e << wEmp << ", 'Empresa', ";
      e.Literal(wCNPJ) << ", ";
      if (f == 0)
        e << "null";
      else
        e << wMatriz;
      e << ", 24)";
      c.ExecSQL(e.Texto());
      if (f == 0) {
        TTextoSQL s("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (");
        s << wEmp << ", 1, '529.982.247-25')";
        c.ExecSQL(s.Texto());
        TTextoSQL r("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC) values (");
        r << wEmp << ", 1, 201801, 'Sócio', 'TRUE')";
        c.ExecSQL(r.Texto());
      }
      for (int g = 0; g < prGuias; ++g) {
        ++wChave;
        const bool wIrrf = g % 2 == 1;
        TTextoSQL d("insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDCODIMP, BDCODREC, BDREFERENCIA, BDCODPERIODO, "
                    "BDPERIODO, BDDATAVCTO, BDVALOR, BDVLRIMPORIGINAL, BDTOTAL, BDMULTA, BDJUROS) values (");
        d << wEmp << ", " << wChave << ", " << (wIrrf ? 3 : 2) << ", " << (wIrrf ? 668 : 8109) << ", " << cPeriodo
          << ", 7, ";
        d.Data(EncodeDate(2023, 5, 31)) << ", ";
        d.Data(EncodeDate(2023, 6, 23)) << ", " << Currency(1000 + g) << ", " << Currency(1000 + g) << ", "
                                        << Currency(1000 + g) << ", 0, 0)";
        c.ExecSQL(d.Texto());
        ++wLinhas;
        if (g % 4 != 3) {
          TTextoSQL p("insert into TDARFGERPGTO (BDCODEMP, BDCHAVEDARF, BDORDEM, BDDATAPGTO, BDVALORPGTO) values (");
          p << wEmp << ", " << wChave << ", 1, ";
          p.Data(EncodeDate(2023, 6, 23)) << ", " << Currency(1000 + g) << ")";
          c.ExecSQL(p.Texto());
        }
      }
    }
  }
  return wLinhas;
}

}  // namespace DctfBench_

int main(int argc, char** argv) {
  using namespace DctfBench_;
  const int wMatrizes = argc > 1 ? std::atoi(argv[1]) : 200;
  const int wFiliais = argc > 2 ? std::atoi(argv[2]) : 4;
  const int wGuias = argc > 3 ? std::atoi(argv[3]) : 10;
  return bench::RodaComBanco(
      "escrita_bench_dctf", "escrita-bench-dctf", argc > 4 ? argv[4] : "",
      wMatrizes <= 0 || wFiliais < 0 || wGuias <= 0 ? "Informe matrizes (positivo), filiais (0 ou mais) e guias (positivo)."
                                                    : nullptr,
      [&](TConexaoBanco& wCon, const fs::path& wPasta) {
        TRespondedorRoteiro wDialogos;
        TInstalaRespondedor wInstala(wDialogos);
        auto t0 = std::chrono::steady_clock::now();
        std::vector<int> wEmpresas;
        const long long wGuiasGravadas = Prepara(wCon, wMatrizes, wFiliais, wGuias, wEmpresas);
        std::printf("%d matrizes x %d filiais, %lld guias geradas em %.2f s\n", wMatrizes, wFiliais, wGuiasGravadas,
                    Segundos(t0));

        TComponent wTela(nullptr);
        auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
        wEmp->SetMultiplaSelecao(true);
        wEmp->SetSelecionados(wEmpresas);
        auto* wEdPasta = new TEdit(&wTela);
        wEdPasta->SetText(wPasta.string());
        auto* wLista = new TInconsistencias_KVT(&wTela);
        TDadosDCTFExp wParametros;
        wParametros.CODLUCRO = 5;
        wParametros.CODQUAL = 1;
        auto* x = TExportacaoDctfMGR::CreateMgr(&wTela);
        x->SetCodEmp(wEmp);
        x->SetArquivo(wEdPasta);
        x->SetPeriodo(cPeriodo);
        x->SetDadosDCTFExpTela(&wParametros);
        x->SetInconsistencias_KVT(wLista);

        // The floor: the main query read whole.
        t0 = std::chrono::steady_clock::now();
        long long wLidas = 0;
        wCon.PercorreSQL(x->GetSQLExportacao(), [&](const std::vector<Variant>&) { ++wLidas; });
        const double wSegPiso = Segundos(t0);
        if (wLidas == 0) throw Exception("O piso não leu nada.");

        t0 = std::chrono::steady_clock::now();
        x->Execute();
        const double wSegExportacao = Segundos(t0);
        if (static_cast<int>(x->GetArquivosGravados().size()) != wMatrizes)
          throw Exception("Arquivos gravados: " + std::to_string(x->GetArquivosGravados().size()) + " de " +
                          std::to_string(wMatrizes));
        for (const std::string& a : x->GetArquivosGravados()) {
          std::ifstream f(a, std::ios::binary);
          std::string l, wUltima;
          int n = 0;
          while (std::getline(f, l)) {
            ++n;
            wUltima = l;
          }
          char wConta[16];
          std::snprintf(wConta, sizeof wConta, "%05d", n);
          if (wUltima.rfind("T9", 0) != 0 || wUltima.substr(31, 5) != wConta) throw Exception(a + ": T9 não conta as linhas");
        }
        std::printf("exportação: %d arquivos, %lld linhas de guias em %.2f s, %.0f linhas/s\n", wMatrizes, wLidas,
                    wSegExportacao, wLidas / (wSegExportacao > 0 ? wSegExportacao : 1e-9));
        std::printf("  piso (a consulta principal lida inteira): %.2f s; exportação / piso: %.2f vezes o tempo (meta: 3)\n",
                    wSegPiso, wSegPiso > 0 ? wSegExportacao / wSegPiso : 0.0);
        bench::ImprimeRazao("exportação", 1.0 / (wSegExportacao > 0 ? wSegExportacao : 1e-9),
                            1.0 / (wSegPiso > 0 ? wSegPiso : 1e-9));
        std::printf("memória: pico %.1f MB\n", PicoMB());
      });
}
