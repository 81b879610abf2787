// The on-line accounting of documents a SPED run holds in memory until its review, confirmed
// without a screen: the postings and transactions are those of the same file staged in its import
// session (which posts through the session's accounting), by the attended run, the command's run
// and the scheduler's, each into its own company and twice (a second run posts nothing again), with
// the ledger and orphan checks after each.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "import/sped/ExecucaoSpedTeste.h"
#include "import/sped/uImportacaoSpedSemTela.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

using namespace escrita;

namespace ContabilizacaoMemoriaSemTelaTest_ {

struct TEmpresaMemoria {
  int FCodigo;
  const char* FCNPJ;
};
// The staged run's company, then one company per kind of run held in memory.
const TEmpresaMemoria cEncenada{1, "12345678000195"};
const TEmpresaMemoria cEmpresas[] = {{4, "98765432000198"}, {5, "11444777000161"}, {6, "55666777000181"}};

// In the order of the fixture's kinds of run.
enum TTipoExecucao { teAssistida, teComando, teAgendador };
const char* const cNomesExecucao[] = {"attended", "command", "scheduler"};

std::string Valor(int prCentavos) {
  return std::to_string(prCentavos / 100) + "," + (prCentavos % 100 < 10 ? "0" : "") + std::to_string(prCentavos % 100);
}

// The file of March 2024 of a company in the EFD Contribuições layout: prServicos A100 documents
// (taken and rendered in turn, of three participants, one or two A170 lines; document
// prSemParticipante, when above 0, names none) and prDemais F100 rows.
std::vector<std::string> Arquivo(const std::string& prCNPJ, int prServicos, int prDemais, int prSemParticipante = 0) {
  std::vector<std::string> w = {"|0000|006|0|||01032024|31032024|EMPRESA TESTE|" + prCNPJ + "|SP|3550308||00|1|",
                                "|0001|0|",
                                "|0150|F1|PRESTADOR DO RIO|1058|11222333000181|||3304557||RUA A|1||CENTRO|",
                                "|0150|F2|PRESTADOR DE SAO PAULO|1058|22333444000181|||3550308||RUA B|2||CENTRO|",
                                "|0150|F3|TOMADOR DO EXTERIOR|1058|33444555000181|||9999999||RUA C|3||CENTRO|",
                                "|0200|S1|SERVICO DE CONSULTORIA||||09|||||",
                                "|0990|7|",
                                "|A001|0|",
                                "|A010|" + prCNPJ + "|"};
  const char* const cPart[] = {"F1", "F2", "F3"};
  for (int n = 1; n <= prServicos; ++n) {
    const int c = 10000 + n * 1234;
    const std::string wOper = n % 2 ? "0" : "1";
    const std::string wDia = (n % 28 + 1 < 10 ? "0" : "") + std::to_string(n % 28 + 1);
    std::vector<std::string> f(22);
    f[1] = "A100";
    f[2] = wOper;
    f[3] = wOper == "0" ? "1" : "0";
    f[4] = n == prSemParticipante ? "" : cPart[n % 3];
    f[5] = "00";
    f[6] = "A";
    f[8] = std::to_string(100 + n);
    f[10] = f[11] = wDia + "032024";
    f[12] = f[15] = Valor(c);
    f[13] = n % 3 == 0 ? "1" : "0";
    f[16] = Valor(c * 165 / 10000);
    f[18] = Valor(c * 760 / 10000);
    f[21] = Valor(c * 5 / 100);
    std::string l;
    for (size_t i = 0; i < f.size(); ++i) l += (i ? "|" : "") + f[i];
    w.push_back(l + "|");
    const int wLinhas = n % 2 ? 2 : 1;
    for (int i = 1; i <= wLinhas; ++i) {
      const int v = c / wLinhas;
      w.push_back("|A170|" + std::to_string(i) + "|S1|Linha " + std::to_string(i) + "|" + Valor(v) + "|0,00|01|0|50|" +
                  Valor(v) + "|1,65|" + Valor(v * 165 / 10000) + "|50|" + Valor(v) + "|7,60|" +
                  Valor(v * 760 / 10000) + "||");
    }
  }
  w.push_back("|A990|" + std::to_string(w.size() - 7 + 1) + "|");
  const size_t wInicioF = w.size();
  w.push_back("|F001|0|");
  w.push_back("|F010|" + prCNPJ + "|");
  for (int n = 1; n <= prDemais; ++n) {
    const int c = 5000 + n * 777;
    const std::string wDia = (n % 28 + 1 < 10 ? "0" : "") + std::to_string(n % 28 + 1);
    const std::string v = Valor(c), p = Valor(c * 165 / 10000);
    // Operations 0 and 1 (acquisitions in the domestic market, revenue), each of a registered
    // participant.
    w.push_back("|F100|" + std::to_string(n % 2) + "|" + cPart[n % 2] + "|S1|" + wDia + "032024|" + v + "|50|" + v +
                "|1,65|" + p + "|50|" + v + "|7,60|" + p + "|04|0|||" + (n % 2 ? "Aluguel" : "Receita de serviços") +
                "|");
  }
  w.push_back("|F990|" + std::to_string(w.size() - wInicioF + 1) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

using TReferenciaMarco = teste::TReferenciaMarcoSped;

// The payroll product installed for the life of the object, when asked.
struct TFolhaInstalada {
  bool FLiga;
  explicit TFolhaInstalada(bool prLiga) : FLiga(prLiga) {
    if (FLiga) DefineSistemasSessao(cSistemaFolha);
  }
  ~TFolhaInstalada() {
    if (FLiga) DefineSistemasSessao(0);
  }
};

// What is held in memory until the review: the services, the other documents, or the services
// because the payroll product is installed (which keeps them in memory); FSemParticipante: the
// service document that names no participant (its entry has findings of attention only: it is
// stored, and gets no postings), 0 for none.
struct TCaso {
  const char* FNome;
  int FServicos, FDemais;
  bool FServicosMemoria, FDemaisMemoria, FFolha;
  int FSemParticipante = 0;
};

class ContabilizacaoMemoriaSemTela : public teste::TExecucaoSpedTeste, public ::testing::WithParamInterface<TCaso> {
protected:
  ContabilizacaoMemoriaSemTela() : TExecucaoSpedTeste("sped-memoria-sem-tela") {}

  void SetUp() override {
    const std::string wSP = UF("SP"), wRJ = UF("RJ"), wEX = UF("EX");
    ASSERT_FALSE(wSP.empty());
    teste::PrestadoresSpedTeste(Con(), wSP, wRJ, wEX);
    SQL("INSERT INTO OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) VALUES (150, '50')");
    SQL("INSERT INTO OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) VALUES (250, '50')");
    SQL("INSERT INTO OKA_BASE_TAB_BC_CRED (BDNAT_BC_CRED, BDNAT_BC_CRED_EXP) VALUES (31, 1)");
    SQL("INSERT INTO OKA_BASE_TAB_IND_ORIG_CRED (BDIND_ORIG_CRED, BDINDICADOR) VALUES (7, 0)");
    SQL("INSERT INTO OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) VALUES (5, 'Aluguel')");
    SQL("INSERT INTO OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) VALUES (6, 'Receita de serviços')");
    SQL("INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTIPI, BDTIPOINTPIS, "
        "BDTIPOINTCOFINS) VALUES (1, 0, 0, 0, 0)");
    int wChave = 0;
    // The value of each service nature (taken: expense against suppliers; rendered: customers
    // against revenue) and of each other-document type and operation.
    for (int n : {1933000, 2933000, 3933000, 5933000, 6933000, 7933000}) {
      SQL("UPDATE OKA_BASE_TNATOP SET BDCONTABILIZA = 'TRUE' WHERE BDCODNAT = " + std::to_string(n));
      SQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
          "BDCLASSIFBUSCA) VALUES (" + std::to_string(++wChave) + ", 1, 'NATVLAN(" + std::to_string(n) + ")', " +
          (n < 5000000 ? "4110, 2110" : "1130, 3110") + ", '05.001.000000002.A00000111')");
    }
    for (const char* f : {"DEMDOCVOPAQUIOPE(5)", "DEMDOCVOPRECOPE(6)", "DEMDOCVOPAQUIOPE(6)", "DEMDOCVOPRECOPE(5)"})
      SQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
          "BDCLASSIFBUSCA) VALUES (" + std::to_string(++wChave) + ", 1, '" + f + "', 4120, 2120, "
          "'05.001.000000002.A00000112')");
    CriaEmpresa(cEncenada);
    for (const TEmpresaMemoria& e : cEmpresas) CriaEmpresa(e);
  }
  void CriaEmpresa(const TEmpresaMemoria& e) {
    std::string c = e.FCNPJ;
    c = c.substr(0, 2) + "." + c.substr(2, 3) + "." + c.substr(5, 3) + "/" + c.substr(8, 4) + "-" + c.substr(12);
    const std::string k = std::to_string(e.FCodigo);
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (" + k + ", 'Empresa " + k +
        "', '" + c + "', 3550308, " + UF("SP") + ")");
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI, BDCODPLANOONLINE) "
        "VALUES (" + k + ", 202401, 'TRUE', 'TRUE', 1)");
    SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) VALUES (" + k + ", 202401, 3, 4)");
  }

  // A run of the file into a company: attended (the key check, then the review confirming without
  // a screen), the command's, or the scheduler's; prMemoria holds what the case holds in memory.
  void Executa(TTipoExecucao prTipo, int prEmpresa, const std::string& prArquivo, bool prMemoria) {
    const TCaso& k = GetParam();
    // The species of the service documents, as the host's option gives it (a document without
    // one has a finding, and an entry with findings is not accounted).
    auto wEspecie = std::make_unique<TEdit>(nullptr);
    wEspecie->SetText("NFSE");
    ExecutaSpedPorTipo(static_cast<TTipoExecucaoSped>(prTipo), prEmpresa, prArquivo, true, [&](TImportacaoSpedMGR& prI) {
      prI.SetEditServicoEspecie(wEspecie.get());
      prI.SetPacoteServicosNaSessao(prMemoria && k.FServicosMemoria ? 0 : TImportacaoSpedMGR::cPacoteServicosSessao);
      prI.SetPacoteDemaisNaSessao(prMemoria && k.FDemaisMemoria ? 0 : TImportacaoSpedMGR::cPacoteDemaisSessao);
    });
  }

  // Every posting of a company, named by its document (never by a key): the document, its link's
  // formula, debit, credit, value, date, and how many postings its transaction holds; sorted.
  std::vector<std::string> Lancamentos(int prEmp) {
    const std::string e = std::to_string(prEmp);
    auto w = Linhas(
        "SELECT COALESCE('SER ' || S.BDNUMDOCINI || '/' || S.BDTIPLAN || ' ' || TS.BDORDEM || ' ' || TS.BDFORMULA, "
        "'DEM ' || CAST(D.BDDT_OPER AS VARCHAR(10)) || ' ' || CAST(CAST(D.BDVL_OPER AS NUMERIC(18,2)) AS VARCHAR(20)) "
        "|| ' ' || TD.BDFORMULA, 'sem vínculo'), COALESCE(L.BDDEBITO, 0), COALESCE(L.BDCREDITO, 0), "
        "CAST(L.BDVALOR AS NUMERIC(18,2)), CAST(L.BDDATA AS VARCHAR(10)), L.BDTRANFECHADA, (SELECT COUNT(*) FROM "
        "QNAB_EMPRESAS_TLAN X WHERE X.BDCODEMP = L.BDCODEMP AND X.BDTRANSACAO = L.BDTRANSACAO) FROM QNAB_EMPRESAS_TLAN L "
        "LEFT JOIN TOL_OKA_EMP_TMOVSER TS ON TS.BDCODEMP = L.BDCODEMP AND TS.BDCHAVE = L.BDCHAVE LEFT JOIN "
        "OKA_EMP_TMOVSER S ON S.BDCODEMP = TS.BDCODEMP AND S.BDCHAVE = TS.BDCHAVESER LEFT JOIN TOL_OKA_EMP_TMOVDEMAISDOC "
        "TD ON TD.BDCODEMP = L.BDCODEMP AND TD.BDCHAVE = L.BDCHAVE LEFT JOIN OKA_EMP_TMOVDEMAISDOC_F100 D ON D.BDCODEMP "
        "= TD.BDCODEMP AND D.BDCHAVE = TD.BDCHAVEDEMDOC WHERE L.BDCODEMP = " + e);
    std::sort(w.begin(), w.end());
    return w;
  }
  int Conta(const std::string& prTabela, int prEmp) {
    return static_cast<int>(
        Con().ValorSQL("SELECT COUNT(*) FROM " + prTabela + " WHERE BDCODEMP = " + std::to_string(prEmp)).AsInt64Def());
  }
  static std::string Diferencas(const std::vector<std::string>& prA, const std::vector<std::string>& prB) {
    std::string w;
    for (const std::string& a : prA)
      if (std::find(prB.begin(), prB.end(), a) == prB.end()) w += "\n  - " + a;
    for (const std::string& b : prB)
      if (std::find(prA.begin(), prA.end(), b) == prA.end()) w += "\n  + " + b;
    return w;
  }
};

// Each kind of run held in memory and confirmed without a screen posts what the staged run of the
// same file posts (company 1), twice, each in its own company, and leaves the staged run's company
// as it was.
TEST_P(ContabilizacaoMemoriaSemTela, TheRunHeldInMemoryPostsWhatTheStagedRunPosts) {
  const TCaso& k = GetParam();
  TReferenciaMarco wReferencia;
  Executa(teAssistida, cEncenada.FCodigo, Grava(Arquivo(cEncenada.FCNPJ, k.FServicos, k.FDemais, k.FSemParticipante)),
          false);
  ASSERT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  ASSERT_EQ(Conta("OKA_EMP_TMOVSER", cEncenada.FCodigo), k.FServicos);
  ASSERT_EQ(Conta("OKA_EMP_TMOVDEMAISDOC_F100", cEncenada.FCodigo), k.FDemais);
  const auto wEncenados = Lancamentos(cEncenada.FCodigo);
  ASSERT_FALSE(wEncenados.empty());
  if (k.FSemParticipante > 0) {
    const std::string wDoc = "SER " + std::to_string(100 + k.FSemParticipante) + "/";
    EXPECT_EQ(std::count_if(wEncenados.begin(), wEncenados.end(),
                            [&](const std::string& l) { return l.rfind(wDoc, 0) == 0; }),
              0)
        << ::testing::PrintToString(wEncenados);
  }
  // The acquisitions of the domestic market keep their credit origin (the key of its row) and are
  // posted as the revenue is.
  auto wOrigens = [&](int prEmp) {
    return Linhas("SELECT BDIND_OPER, COALESCE(BDIND_ORIG_CRED, -1), COUNT(*) FROM OKA_EMP_TMOVDEMAISDOC_F100 WHERE "
                  "BDCODEMP = " + std::to_string(prEmp) + " GROUP BY 1, 2 ORDER BY 1, 2");
  };
  const auto wOrigensEncenadas = wOrigens(cEncenada.FCodigo);
  if (k.FDemais > 0) {
    EXPECT_EQ(wOrigensEncenadas, (std::vector<std::string>{"1|7|" + std::to_string(k.FDemais / 2),
                                                          "2|7|" + std::to_string(k.FDemais - k.FDemais / 2)}));
    for (const char* f : {"DEMDOCVOPAQUIOPE", "DEMDOCVOPRECOPE"})
      EXPECT_EQ(std::count_if(wEncenados.begin(), wEncenados.end(),
                              [f](const std::string& l) { return l.find(f) != std::string::npos; }),
                k.FDemais / 2)
          << f << ::testing::PrintToString(wEncenados);
  }
  teste::ConfereLivrosSped(Con());
  TFolhaInstalada wFolha(k.FFolha);
  for (const TTipoExecucao wTipo : {teAssistida, teComando, teAgendador}) {
    const TEmpresaMemoria& e = cEmpresas[wTipo];
    const std::string wArq = Grava(Arquivo(e.FCNPJ, k.FServicos, k.FDemais, k.FSemParticipante));
    for (int wRun = 1; wRun <= 2; ++wRun) {
      const std::string c = std::string(k.FNome) + ", " + cNomesExecucao[wTipo] + ", company " +
                            std::to_string(e.FCodigo) + ", run " + std::to_string(wRun);
      Executa(wTipo, e.FCodigo, wArq, true);
      EXPECT_TRUE(FRetidas.empty()) << c << ": " << ::testing::PrintToString(FRetidas);
      EXPECT_EQ(Conta("OKA_EMP_TMOVSER", e.FCodigo), k.FServicos) << c;
      EXPECT_EQ(Conta("OKA_EMP_TMOVDEMAISDOC_F100", e.FCodigo), k.FDemais) << c;
      EXPECT_EQ(wOrigens(e.FCodigo), wOrigensEncenadas) << c;
      const auto wMemoria = Lancamentos(e.FCodigo);
      EXPECT_EQ(wMemoria, wEncenados) << c << Diferencas(wEncenados, wMemoria);
      SCOPED_TRACE(c);
      teste::ConfereLivrosSped(Con());
    }
  }
  EXPECT_EQ(Lancamentos(cEncenada.FCodigo), wEncenados);
}

// Days 1 to 5 of March locked for the staged run's company and for each company of a run held in
// memory: the services and other documents of those days (the first four of each kind) are left out
// of the import with all their rows and postings, and each run (the second one too) tells them; the
// others are stored and posted alike by every path. A company without the lock stores them all.
TEST_P(ContabilizacaoMemoriaSemTela, DocumentsOfALockedPeriodAreLeftOutByEveryPath) {
  const TCaso& k = GetParam();
  TReferenciaMarco wReferencia;
  const TEmpresaMemoria wLivre{7, "77888999000181"};
  CriaEmpresa(wLivre);
  int wCodigo = 0;
  for (int e : {cEncenada.FCodigo, cEmpresas[0].FCodigo, cEmpresas[1].FCodigo, cEmpresas[2].FCodigo})
    SQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) VALUES (" +
        std::to_string(++wCodigo) + ", " + std::to_string(e) + ", 3, '2024-03-01', '2024-03-05')");
  // The documents of the generated file on days 2 to 5 are its first four of each kind.
  const int wServicos = std::max(0, k.FServicos - 4), wDemais = std::max(0, k.FDemais - 4);
  const int wBloqueados = k.FServicos - wServicos + k.FDemais - wDemais;
  auto wNosDiasBloqueados = [&](int prEmp) {
    const std::string e = std::to_string(prEmp);
    return Con().ValorSQL("SELECT (SELECT COUNT(*) FROM OKA_EMP_TMOVSER WHERE BDCODEMP = " + e +
                          " AND BDDATAEMISSAO <= '2024-03-05') + (SELECT COUNT(*) FROM OKA_EMP_TMOVDEMAISDOC_F100 "
                          "WHERE BDCODEMP = " + e + " AND BDDT_OPER <= '2024-03-05') FROM RDB$DATABASE")
        .AsInt64Def();
  };
  // Each line of the review names the lock, or counts the staged documents it kept.
  auto wConfereRetidas = [&](const std::string& c) {
    EXPECT_FALSE(FRetidas.empty()) << c;
    for (const std::string& l : FRetidas)
      EXPECT_TRUE(l.find("não tem permissão para gerar ou excluir nesse período") != std::string::npos ||
                  l.find("mantido(s) na importação") != std::string::npos)
          << c << ": " << l;
  };
  std::vector<std::string> wEncenados;
  for (int wRun = 1; wRun <= 2; ++wRun) {
    const std::string c = std::string(k.FNome) + ", staged, run " + std::to_string(wRun);
    Executa(teAssistida, cEncenada.FCodigo, Grava(Arquivo(cEncenada.FCNPJ, k.FServicos, k.FDemais)), false);
    wConfereRetidas(c);
    EXPECT_EQ(Conta("OKA_EMP_TMOVSER", cEncenada.FCodigo), wServicos) << c;
    EXPECT_EQ(Conta("OKA_EMP_TMOVDEMAISDOC_F100", cEncenada.FCodigo), wDemais) << c;
    EXPECT_EQ(wNosDiasBloqueados(cEncenada.FCodigo), 0) << c;
    if (wRun == 1) wEncenados = Lancamentos(cEncenada.FCodigo);
    EXPECT_EQ(Lancamentos(cEncenada.FCodigo), wEncenados) << c;
    SCOPED_TRACE(c);
    teste::ConfereLivrosSped(Con());
  }
  EXPECT_GT(wBloqueados, 0);
  Executa(teAssistida, wLivre.FCodigo, Grava(Arquivo(wLivre.FCNPJ, k.FServicos, k.FDemais)), false);
  EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  EXPECT_EQ(Conta("OKA_EMP_TMOVSER", wLivre.FCodigo), k.FServicos);
  EXPECT_EQ(Conta("OKA_EMP_TMOVDEMAISDOC_F100", wLivre.FCodigo), k.FDemais);
  teste::ConfereLivrosSped(Con());
  TFolhaInstalada wFolha(k.FFolha);
  for (const TTipoExecucao wTipo : {teAssistida, teComando, teAgendador}) {
    const TEmpresaMemoria& e = cEmpresas[wTipo];
    const std::string wArq = Grava(Arquivo(e.FCNPJ, k.FServicos, k.FDemais));
    for (int wRun = 1; wRun <= 2; ++wRun) {
      const std::string c = std::string(k.FNome) + ", " + cNomesExecucao[wTipo] + ", company " +
                            std::to_string(e.FCodigo) + ", run " + std::to_string(wRun);
      Executa(wTipo, e.FCodigo, wArq, true);
      wConfereRetidas(c);
      EXPECT_EQ(Conta("OKA_EMP_TMOVSER", e.FCodigo), wServicos) << c;
      EXPECT_EQ(Conta("OKA_EMP_TMOVDEMAISDOC_F100", e.FCodigo), wDemais) << c;
      EXPECT_EQ(wNosDiasBloqueados(e.FCodigo), 0) << c;
      const auto wMemoria = Lancamentos(e.FCodigo);
      EXPECT_EQ(wMemoria, wEncenados) << c << Diferencas(wEncenados, wMemoria);
      SCOPED_TRACE(c);
      teste::ConfereLivrosSped(Con());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Caminhos, ContabilizacaoMemoriaSemTela,
    ::testing::Values(TCaso{"services held in memory", 9, 0, true, false, false},
                      TCaso{"other documents held in memory", 3, 8, false, true, false},
                      TCaso{"services and other documents held in memory", 6, 6, true, true, false},
                      TCaso{"services kept in memory by the payroll product", 9, 0, false, false, true},
                      TCaso{"services with an entry of attention findings only held in memory", 9, 0, true, false,
                            false, 4},
                      TCaso{"services with an entry of attention findings only and other documents held in memory",
                            6, 6, true, true, false, 5}),
    [](const ::testing::TestParamInfo<TCaso>& i) {
      std::string n;
      for (const char* p = i.param.FNome; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

}  // namespace ContabilizacaoMemoriaSemTelaTest_
