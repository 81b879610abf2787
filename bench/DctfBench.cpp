// The DCTF over generated head offices: on a fresh database, matrices each with branches, every
// company with DARF guides of the month (PIS of the matrix and branches, centralised; IRRF 0668 by
// establishment), most of them paid, stored one statement per row. The export of every matrix runs
// as the command runs it; the floor is the export's main query alone, read whole on the same rows in
// the same run. The run prints the files, the DARF rows per second and the export's time over the
// floor's (the goal: within 3). Every file is checked to end with a T9 that counts its lines.
// Then the PER/DCOMP export notes (A1 to A4) of the first matrix over its exits with export data,
// and the DMED of every matrix over services to persons (holders by CPF), each against the same kind
// of floor: its own main statement read whole on the same rows. Last the DCIP of Santa Catarina of
// the first fifty companies (all of them are of the state) over its occurrences and the presumed credits of its
// entries of a month, zipped, against the credits' statement read whole; and the DECLAN-RJ of 2024
// of twenty companies of Rio de Janeiro over their exits (a monthly gross-revenue formula of sales
// and a value formula), against the year's exit items read whole.
//
//   escrita_bench_dctf [matrices] [branches per matrix] [guides per company] [database file]
//
// Without a database file a new one is created (and removed) in the temporary folder.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "core/uUtil_YK.h"
#include "export/federal/uExportacaoDMEDMGR.h"
#include "export/federal/uExportacaoDctfDBMGR.h"
#include "export/federal/uExportacaoPerdcompMGR.h"
#include "export/formulas/uExportacaoDECLANDBMGR.h"
#include "export/sc_rs/uExportacaoDcipMGR.h"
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

// Exits of the first matrix in the first quarter of 2024 with their export data, and services of
// every company of 2024 to persons (one participant per ten services); answers the rows stored.
long long PreparaPerdcompDmed(TConexaoBanco& c, const std::vector<int>& prEmpresas, int prNotas) {
  long long w = 0;
  for (int t = 0; t < 200; ++t) {
    // A valid CPF for each participant: nine digits and their check digits.
    int d[11];
    int x = 100000000 + t * 7919;
    for (int i = 8; i >= 0; --i, x /= 10) d[i] = x % 10;
    for (int k = 9; k <= 10; ++k) {
      int s = 0;
      for (int i = 0; i < k; ++i) s += d[i] * (k + 1 - i);
      d[k] = (s * 10) % 11 % 10;
    }
    std::string wCPF;
    for (int i = 0; i < 11; ++i) wCPF += static_cast<char>('0' + d[i]);
    TTextoSQL q("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODPAIS) values (");
    q << 5000 + t << ", 'Paciente', ";
    q.Literal(wCPF) << ", 1058)";
    c.ExecSQL(q.Texto());
  }
  int wChave = 900000;
  for (int n = 0; n < prNotas; ++n) {
    ++wChave;
    const int e = prEmpresas.front();
    TTextoSQL h("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCODTER, BDNUMDOCINI, BDSERIE, BDDATAEMISSAO, "
                "BDREFLAN, BDVALORNOTA, BDCODSITNF) values (");
    h << e << ", " << wChave << ", " << 5000 + n % 200 << ", " << n + 1 << ", '1', ";
    h.Data(EncodeDate(2024, 1 + n % 3, 1 + n % 28)) << ", " << 202401 + n % 3 << ", " << Currency(1000 + n) << ", 0)";
    c.ExecSQL(h.Texto());
    TTextoSQL p("insert into OKA_EMP_TMOVSERPERDCOMP (BDCODEMP, BDCHAVE, BDTIPONOTA, BDNRREGISTRO, BDVLRDESPACHO, "
                "BDNRDESPACHO, BDMOEDA) values (");
    p << e << ", " << wChave << ", " << n % 3 << ", '2401234567', " << Currency(1000 + n) << ", '2024000123', 'USD')";
    c.ExecSQL(p.Texto());
    w += 2;
  }
  for (int e : prEmpresas) {
    for (int n = 0; n < 10; ++n) {
      ++wChave;
      TTextoSQL h("insert into OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCODTER, BDNUMDOCINI, BDDATAEMISSAO, BDREFLAN, "
                  "BDVALORNOTA, BDTIPLAN, BDCODSITNF) values (");
      h << e << ", " << wChave << ", " << 5000 + (e * 10 + n) % 200 << ", " << n + 1 << ", ";
      h.Data(EncodeDate(2024, 1 + n % 12, 10)) << ", " << 202401 + n % 12 << ", " << Currency(300 + n) << ", 0, 0)";
      c.ExecSQL(h.Texto());
      TTextoSQL i("insert into OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (");
      i << e << ", " << wChave << ", 1, 5933000, " << Currency(300 + n) << ")";
      c.ExecSQL(i.Texto());
      w += 2;
      // Every other service names a dependant of the holder, as the DMED data of a clinic do.
      if (n % 2 == 0) {
        TTextoSQL b("insert into OKA_EMP_TMOVSERDMEDBEM (BDCODEMP, BDCHAVE, BDORDEM, BDNOMERESP, BDCPFRESP, "
                    "BDDATANASCDMED, BDVALOR) values (");
        b << e << ", " << wChave << ", 1, 'Dependente " << n << "', ";
        b.Literal(n % 4 == 0 ? std::string("") : std::string("529.982.247-25")) << ", ";
        b.Data(EncodeDate(2010 + n, 3, 1 + n)) << ", " << Currency(100 + n) << ")";
        c.ExecSQL(b.Texto());
        ++w;
      }
    }
    TTextoSQL u("update TEMPRESAS set BDTIPODECLARANTEDMED = 1, BDCODCONTYK = 1 where BDCODEMP = ");
    u << e;
    c.ExecSQL(u.Texto());
  }
  c.ExecSQL("update or insert into TCONTADOR_PADRAO (BDCODCONT, BDNOMECONT, BDCPFCONT) values (1, 'Contador', "
            "'111.444.777-35') matching (BDCODCONT)");
  return w;
}

// The DCIP rows of January 2025 of every company: two occurrences and prEntradas entries from a
// participant of Florianópolis, each with a presumed credit on its item; answers the rows stored.
constexpr const char* cSqlPisoDcip =
    "select D.BDCODEMP, D.BDCHAVE, D.BDORDEM, D.BDCODTPCREDPRE, D.BDBASECRED, D.BDALIQCRED, D.BDVALORCRED, M.BDSERIE, "
    "M.BDNUMDOCINI, M.BDDATAEMISSAO, M.BDREFLAN, I.BDCODNAT, I.BDVLRCONTAB, T.BDCGCTER, U.BDSIGLAUF from "
    "OKA_EMP_TMOVENTDCIP D join OKA_EMP_TMOVENT M on (M.BDCODEMP = D.BDCODEMP and M.BDCHAVE = D.BDCHAVE) join "
    "OKA_EMP_TMOVENTITENS I on (I.BDCODEMP = D.BDCODEMP and I.BDCHAVE = D.BDCHAVE and I.BDORDEM = D.BDORDEM) left join "
    "TTERCEIRO T on (T.BDCODTER = M.BDCODTER) left join TCIDADE C on (C.BDCODCID = T.BDCODCID) left join TUF U on "
    "(U.BDCODUF = C.BDCODUF) where D.BDBASECRED > 0 and M.BDDATAENTRADAENT between '2025-01-01' and '2025-01-31' order "
    "by D.BDCODEMP, M.BDDATAEMISSAO, M.BDREFLAN, D.BDCHAVE, D.BDORDEM";
long long PreparaDcip(TConexaoBanco& c, const std::vector<int>& prEmpresas, int prEntradas) {
  c.ExecSQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (4205407, 'Florianópolis', "
            "24, 4205407) matching (BDCODCID)");
  c.ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) values (7001, 'Fornecedor', "
            "'22.333.444/0001-90', 4205407)");
  long long w = 0;
  int wChave = 2000000, wOco = 0;
  for (int e : prEmpresas) {
    TTextoSQL u("update TEMPRESAS set BDIEEMP = '251040852' where BDCODEMP = ");
    u << e;
    c.ExecSQL(u.Texto());
    for (int k = 1; k <= 2; ++k) {
      TTextoSQL o("insert into OKA_EMP_TMOV_OCORR_DCIP (BDCODEMP, BDCHAVEDCIP, BDCODTIPODISC, BDTIPDISC, BDCODTIPCRED, "
                  "BDREFDCIP, BDVLRCREDDCIP, BDNUMDCIP) values (");
      o << e << ", " << ++wOco << ", " << k << ", " << k << ", 10, 202501, " << Currency(1500 + k) << ", '12')";
      c.ExecSQL(o.Texto());
      ++w;
    }
    for (int n = 0; n < prEntradas; ++n) {
      ++wChave;
      TTextoSQL h("insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDCODTER, BDSERIE, BDNUMDOCINI, BDNUMDOCFIM, "
                  "BDMODELO, BDREFLAN, BDDATAEMISSAO, BDDATAENTRADAENT) values (");
      h << e << ", " << wChave << ", 7001, '1', " << n + 1 << ", " << n + 1 << ", 55, 202501, ";
      h.Data(EncodeDate(2025, 1, 1 + n % 28)) << ", ";
      h.Data(EncodeDate(2025, 1, 1 + n % 28)) << ")";
      c.ExecSQL(h.Texto());
      TTextoSQL i("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (");
      i << e << ", " << wChave << ", 1, 1102000, " << Currency(1000 + n) << ")";
      c.ExecSQL(i.Texto());
      TTextoSQL d("insert into OKA_EMP_TMOVENTDCIP (BDCODEMP, BDCHAVE, BDORDEM, BDCODTPCREDPRE, BDBASECRED, BDALIQCRED, "
                  "BDVALORCRED) values (");
      d << e << ", " << wChave << ", 1, 7, " << Currency(1000 + n) << ", " << Currency(3) << ", " << Currency(30) << ")";
      c.ExecSQL(d.Texto());
      w += 3;
    }
  }
  return w;
}

// Companies 9000 to 9000 + prEmpresas - 1 of Rio de Janeiro with prSaidas exits of 2024 each (nature
// 5102), the DECLAN-RJ plan 1 (monthly gross revenue VCS(5102), one value item); answers the rows.
constexpr const char* cSqlPisoDeclan =
    "select M.BDCODEMP, M.BDREFLAN, I.BDCODNAT, I.BDVLRCONTAB, M.BDCODCID from OKA_EMP_TMOVSAI M join "
    "OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) where M.BDCODEMP between 9000 and "
    "9999 and M.BDDATAEMISSAO between '2024-01-01' and '2024-12-31'";
long long PreparaDeclan(TConexaoBanco& c, int prEmpresas, int prSaidas, std::vector<int>& prCodigos) {
  c.ExecSQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE, BDCODDECLANRJ) values (3304557, "
            "'Rio de Janeiro', 19, 3304557, 6001) matching (BDCODCID)");
  c.ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) values (7002, 'Cliente', "
            "'22.333.444/0001-90', 3304557)");
  c.ExecSQL("insert into OKA_BASE_TCONFDECLANRJQ (BDCODQDECLANRJ, BDDESCQDECLANRJ) values (2, 'Receita bruta mensal')");
  c.ExecSQL("insert into OKA_BASE_TCONFDECLANRJQ (BDCODQDECLANRJ, BDDESCQDECLANRJ) values (3, 'Valores')");
  c.ExecSQL("insert into OKA_BASE_TCONFDECLANRJ (BDCODCONFDECLANRJ, BDDESCDECLANRJ) values (1, 'Padrão')");
  c.ExecSQL("insert into OKA_BASE_TCONFDECLANRJFORM (BDCODCONFDECLANRJ, BDCODQDECLANRJ, BDNUMCAMPODECLANRJ, BDNUMITEM, "
            "BDDESCFORMDECLANRJ, BDFORMULADECLANRJ, BDINIVALIDADE, BDFIMVALIDADE) values (1, 2, 1, 1, 'Receita', "
            "'VCS(5102)', '2024-01-01', '2024-12-31')");
  c.ExecSQL("insert into OKA_BASE_TCONFDECLANRJFORM (BDCODCONFDECLANRJ, BDCODQDECLANRJ, BDNUMCAMPODECLANRJ, BDNUMITEM, "
            "BDDESCFORMDECLANRJ, BDFORMULADECLANRJ, BDINIVALIDADE, BDFIMVALIDADE) values (1, 3, 1, 5, 'Valor', "
            "'1234.56', '2024-01-01', '2024-12-31')");
  long long w = 0;
  int wChave = 3000000;
  for (int k = 0; k < prEmpresas; ++k) {
    const int e = 9000 + k;
    prCodigos.push_back(e);
    char wCNPJ[32];
    std::snprintf(wCNPJ, sizeof wCNPJ, "%08d000100", 30000000 + k);
    TTextoSQL q("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID, BDCODUF) values (");
    q << e << ", 'Empresa RJ', ";
    q.Literal(wCNPJ) << ", '12345678', 3304557, 19)";
    c.ExecSQL(q.Texto());
    for (int n = 0; n < prSaidas; ++n) {
      ++wChave;
      const int wMes = 1 + n % 12;
      TTextoSQL h("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCODTER, BDNUMDOCINI, BDNUMDOCFIM, BDMODELO, "
                  "BDCODCID, BDREFLAN, BDDATAEMISSAO, BDCODSITNF) values (");
      h << e << ", " << wChave << ", 7002, " << n + 1 << ", " << n + 1 << ", 55, 3304557, " << 202400 + wMes << ", ";
      h.Data(EncodeDate(2024, wMes, 1 + n % 28)) << ", 0)";
      c.ExecSQL(h.Texto());
      TTextoSQL i("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (");
      i << e << ", " << wChave << ", 1, 5102000, " << Currency(1000 + n) << ")";
      c.ExecSQL(i.Texto());
      w += 2;
    }
  }
  return w;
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

        // PER/DCOMP export notes and DMED, each against its main statement read whole.
        t0 = std::chrono::steady_clock::now();
        const long long wLinhasPD = PreparaPerdcompDmed(wCon, wEmpresas, wMatrizes * 50);
        std::printf("PER/DCOMP e DMED: %lld linhas geradas em %.2f s\n", wLinhasPD, Segundos(t0));
        auto* wEmpPd = new TEdit_Codigo_Search_KVT(&wTela);
        wEmpPd->SetValor(wEmpresas.front());
        auto* wAno = new TEdit_Date_Padrao_KVT(&wTela);
        wAno->SetData_AnoMesBD(202401);
        auto* pd = TExportacaoPerdcompMGR::CreateMgr(&wTela);
        pd->SetCodEmp(wEmpPd);
        pd->SetDataIni(wAno);
        pd->SetArquivo(wEdPasta);
        pd->TipoExp = 0;
        pd->Trimestre = 0;
        t0 = std::chrono::steady_clock::now();
        pd->Execute();
        const double wSegPd = Segundos(t0);
        if (pd->GetArquivosGravados().size() != 4) throw Exception("PER/DCOMP: arquivos A1 a A4 não gravados");
        t0 = std::chrono::steady_clock::now();
        long long wLidasPd = 0;
        wCon.PercorreSQL(pd->GetSQLTipoExp0(), [&](const std::vector<Variant>&) { ++wLidasPd; });
        const double wSegPisoPd = Segundos(t0);
        std::printf("PER/DCOMP: %d linhas em %.2f s; piso %.2f s; exportação / piso: %.2f vezes o tempo (meta: 3)\n",
                    pd->GetLinhas(), wSegPd, wSegPisoPd, wSegPisoPd > 0 ? wSegPd / wSegPisoPd : 0.0);
        bench::ImprimeRazao("PER/DCOMP", 1.0 / (wSegPd > 0 ? wSegPd : 1e-9), 1.0 / (wSegPisoPd > 0 ? wSegPisoPd : 1e-9));

        auto* wIni = new TEdit_Date_Padrao_KVT(&wTela);
        wIni->SetData(EncodeDate(2024, 1, 1));
        auto* wFim = new TEdit_Date_Padrao_KVT(&wTela);
        wFim->SetData(EncodeDate(2024, 12, 31));
        auto* dm = TExportacaoDMEDMGR::CreateMgr(&wTela);
        dm->SetCodEmp(wEmp);
        dm->SetDataIni(wIni);
        dm->SetDataFim(wFim);
        dm->SetArquivo(wEdPasta);
        dm->SetInconsistencias_KVT(wLista);
        t0 = std::chrono::steady_clock::now();
        dm->Execute();
        const double wSegDm = Segundos(t0);
        if (static_cast<int>(dm->GetArquivosGravados().size()) != wMatrizes) throw Exception("DMED: arquivos não gravados");
        {
          // A digest of the files' bytes, to compare runs of different builds.
          unsigned long long h = 1469598103934665603ull;
          for (const std::string& a : dm->GetArquivosGravados()) {
            std::ifstream f(a, std::ios::binary);
            for (char ch; f.get(ch);) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
          }
          std::printf("DMED: resumo dos arquivos %016llx\n", h);
        }
        t0 = std::chrono::steady_clock::now();
        long long wLidasDm = 0;
        for (int e : wEmpresas)
          if ((e - 1000) % (wFiliais + 1) == 0)
            wCon.PercorreSQL(dm->GetSQLTitulares(e), [&](const std::vector<Variant>&) { ++wLidasDm; });
        const double wSegPisoDm = Segundos(t0);
        std::printf("DMED: %d arquivos, %lld serviços, %d titulares em %.2f s; piso %.2f s; exportação / piso: %.2f "
                    "vezes o tempo (meta: 3)\n",
                    wMatrizes, wLidasDm, dm->GetTitulares(), wSegDm, wSegPisoDm, wSegPisoDm > 0 ? wSegDm / wSegPisoDm : 0.0);
        bench::ImprimeRazao("DMED", 1.0 / (wSegDm > 0 ? wSegDm : 1e-9), 1.0 / (wSegPisoDm > 0 ? wSegPisoDm : 1e-9));

        // DCIP of the first 50 companies over January 2025 (rows are stored one statement each).
        const std::vector<int> wEmpDcip(wEmpresas.begin(), wEmpresas.begin() + std::min<size_t>(50, wEmpresas.size()));
        t0 = std::chrono::steady_clock::now();
        const long long wLinhasDcip = PreparaDcip(wCon, wEmpDcip, 20);
        std::printf("DCIP: %lld linhas geradas em %.2f s\n", wLinhasDcip, Segundos(t0));
        auto* wIniDcip = new TEdit_Date_Padrao_KVT(&wTela);
        wIniDcip->SetData(EncodeDate(2025, 1, 1));
        auto* wFimDcip = new TEdit_Date_Padrao_KVT(&wTela);
        wFimDcip->SetData(EncodeDate(2025, 1, 31));
        auto* wEdDcip = new TEdit_Codigo_Search_KVT(&wTela);
        wEdDcip->SetMultiplaSelecao(true);
        wEdDcip->SetSelecionados(wEmpDcip);
        auto* dc = TExportacaoDcipMGR::CreateMgr(&wTela);
        dc->SetCodEmp(wEdDcip);
        dc->SetDataIni(wIniDcip);
        dc->SetDataFim(wFimDcip);
        dc->SetArquivo(wEdPasta);
        dc->SetInconsistencia(wLista);
        t0 = std::chrono::steady_clock::now();
        dc->Execute();
        const double wSegDc = Segundos(t0);
        if (dc->GetArquivosGravados().size() != wEmpDcip.size())
          throw Exception("DCIP: arquivos gravados " + std::to_string(dc->GetArquivosGravados().size()) + " de " +
                          std::to_string(wEmpDcip.size()) +
                          (dc->GetMensagens().empty() ? std::string() : ": " + dc->GetMensagens().back()));
        t0 = std::chrono::steady_clock::now();
        long long wLidasDc = 0;
        wCon.PercorreSQL(cSqlPisoDcip, [&](const std::vector<Variant>&) { ++wLidasDc; });
        const double wSegPisoDc = Segundos(t0);
        std::printf("DCIP: %zu arquivos, %lld créditos em %.2f s; piso %.2f s; exportação / piso: %.2f vezes o tempo "
                    "(meta: 3)\n",
                    wEmpDcip.size(), wLidasDc, wSegDc, wSegPisoDc, wSegPisoDc > 0 ? wSegDc / wSegPisoDc : 0.0);
        bench::ImprimeRazao("DCIP", 1.0 / (wSegDc > 0 ? wSegDc : 1e-9), 1.0 / (wSegPisoDc > 0 ? wSegPisoDc : 1e-9));

        // DECLAN-RJ of 2024 of twenty companies of Rio de Janeiro.
        std::vector<int> wEmpDeclan;
        t0 = std::chrono::steady_clock::now();
        const long long wLinhasDeclan = PreparaDeclan(wCon, 20, 48, wEmpDeclan);
        std::printf("DECLAN-RJ: %lld linhas geradas em %.2f s\n", wLinhasDeclan, Segundos(t0));
        auto* wEdDeclan = new TEdit_Codigo_Search_KVT(&wTela);
        wEdDeclan->SetMultiplaSelecao(true);
        wEdDeclan->SetSelecionados(wEmpDeclan);
        auto* wIniDeclan = new TEdit_Date_Padrao_KVT(&wTela);
        wIniDeclan->SetData(EncodeDate(2024, 1, 1));
        auto* wFimDeclan = new TEdit_Date_Padrao_KVT(&wTela);
        wFimDeclan->SetData(EncodeDate(2024, 12, 31));
        auto* wPlano = new TEdit_Codigo_Search_KVT(&wTela);
        wPlano->SetValor(1);
        auto* wRegime = new TComboBox(&wTela);
        for (const char* r : {"Normal", "Outro", "Simples"}) wRegime->AddItem(r, nullptr);
        wRegime->SetItemIndex(0);
        auto* dl = TExportacaoDECLANDBMGR::CreateMgr(&wTela);
        dl->SetCodEmp(wEdDeclan);
        dl->SetDataIni(wIniDeclan);
        dl->SetDataFim(wFimDeclan);
        dl->SetAnoBase(wIniDeclan);
        dl->SetArquivo(wEdPasta);
        dl->SetCODCONFDECLANRJ(wPlano);
        dl->SetCbRegimeEnq(wRegime);
        dl->SetInconsistencia(wLista);
        dl->SetIsRelatorio(false);
        dl->SetaRelatorio();
        t0 = std::chrono::steady_clock::now();
        dl->Execute();
        const double wSegDl = Segundos(t0);
        if (!dl->GetFalha().empty()) throw Exception("DECLAN-RJ: " + dl->GetFalha());
        if (dl->GetArquivosGravados().size() != wEmpDeclan.size())
          throw Exception("DECLAN-RJ: arquivos gravados " + std::to_string(dl->GetArquivosGravados().size()) + " de " +
                          std::to_string(wEmpDeclan.size()));
        for (const std::string& a : dl->GetArquivosGravados()) {
          std::ifstream f(a, std::ios::binary);
          std::string l;
          while (std::getline(f, l))
            if (l.size() != 361 || l.back() != '\r') throw Exception(a + ": linha sem 360 caracteres");
        }
        t0 = std::chrono::steady_clock::now();
        long long wLidasDl = 0;
        wCon.PercorreSQL(cSqlPisoDeclan, [&](const std::vector<Variant>&) { ++wLidasDl; });
        const double wSegPisoDl = Segundos(t0);
        std::printf("DECLAN-RJ: %zu arquivos, %lld itens em %.2f s; piso %.2f s; exportação / piso: %.2f vezes o tempo "
                    "(meta: 3)\n",
                    wEmpDeclan.size(), wLidasDl, wSegDl, wSegPisoDl, wSegPisoDl > 0 ? wSegDl / wSegPisoDl : 0.0);
        bench::ImprimeRazao("DECLAN-RJ", 1.0 / (wSegDl > 0 ? wSegDl : 1e-9), 1.0 / (wSegPisoDl > 0 ? wSegPisoDl : 1e-9));
        std::printf("memória: pico %.1f MB\n", PicoMB());
      });
}
