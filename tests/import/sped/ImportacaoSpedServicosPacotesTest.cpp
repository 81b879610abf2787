// Many service documents (A100 with their A110, A120 and A170 lines, or model-99 C100 documents with
// their C170 lines) and other documents (F100) in one file: the attended run, the command's run and
// the scheduler's run store the same rows, none doubled by a second run of the file, each in its
// own company; a service document that comes again in the file is stored once; nothing stays
// staged. These are the rows the flushing of the service and other-document packets between
// documents must keep to the cent.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoServicoDB.h"
#include "import/framework/RestosSessaoTeste.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "import/sped/uImportacaoSpedSemTela.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

using namespace escrita;

namespace ImportacaoSpedServicosPacotesTest_ {

struct TEmpresaPacotes {
  int FCodigo;
  const char* FCNPJ;
};
const TEmpresaPacotes cEmpresas[] = {{1, "12345678000195"}, {4, "98765432000198"}, {5, "11444777000161"}};

// The kinds of run, each into its own company (cEmpresas in the same order).
// In the order of the fixture's kinds of run.
enum TTipoExecucao { teAssistida, teComando, teAgendador };
const char* const cNomesExecucao[] = {"attended", "command", "scheduler"};

// An A100 line: kind (0 taken, 1 rendered), participant, number, date, value, payment indicator,
// then PIS, COFINS and ISS, and the PIS and COFINS withheld.
std::string A100(const std::string& prOper, const std::string& prPart, int prNum, const std::string& prData,
                 const std::string& prValor, const std::string& prPgto, const std::string& prPIS,
                 const std::string& prCOFINS, const std::string& prISS, const std::string& prPISRetido = "",
                 const std::string& prCOFINSRetido = "") {
  std::vector<std::string> f(22);
  f[1] = "A100";
  f[2] = prOper;
  f[3] = prOper == "0" ? "1" : "0";
  f[4] = prPart;
  f[5] = "00";
  f[6] = "A";
  f[8] = std::to_string(prNum);
  f[10] = prData;
  f[11] = prData;
  f[12] = prValor;
  f[13] = prPgto;
  f[15] = prValor;
  f[16] = prPIS;
  f[18] = prCOFINS;
  f[19] = prPISRetido;
  f[20] = prCOFINSRetido;
  f[21] = prISS;
  std::string l;
  for (size_t i = 0; i < f.size(); ++i) l += (i ? "|" : "") + f[i];
  return l + "|";
}

// An F100 line of a registered type (by its description), with its PIS and COFINS.
std::string F100(const std::string& prInd, const std::string& prPart, const std::string& prData,
                 const std::string& prValor, const std::string& prPIS, const std::string& prDescricao) {
  return "|F100|" + prInd + "|" + prPart + "|S1|" + prData + "|" + prValor + "|50|" + prValor + "|1,65|" + prPIS +
         "|50|" + prValor + "|7,60|" + prPIS + "|04|0|||" + prDescricao + "|";
}

// A money amount of cents as the file writes it.
std::string Valor(int prCentavos) {
  return std::to_string(prCentavos / 100) + "," + (prCentavos % 100 < 10 ? "0" : "") + std::to_string(prCentavos % 100);
}

// The block A and F lines: prServicos documents (each third with A110 and A120, each with one or
// two A170 lines; kinds, participants and payment indicators alternate) and prDemais F100 rows
// (some of the same date and participant, told apart by their values; some of a participant new in
// the file); document prRepetido, when
// given, comes again after the others.
std::vector<std::string> LinhasContribuicoes(const std::string& prCNPJ, int prServicos, int prDemais,
                                             int prRepetido = 0) {
  std::vector<std::string> w = {"|A001|0|", "|A010|" + prCNPJ + "|"};
  const char* const cPart[] = {"F1", "F2", "F3"};
  auto wDocumento = [&](int n) {
    const int wCentavos = 10000 + n * 1234;
    const std::string wDia = (n % 28 + 1 < 10 ? "0" : "") + std::to_string(n % 28 + 1);
    // Document 4 is rendered to the participant new in the file.
    w.push_back(A100(n % 2 ? "0" : "1", n == 4 ? "F4" : cPart[n % 3], 100 + n, wDia + "032024", Valor(wCentavos), n % 3 == 0 ? "1" : "0",
                     Valor(wCentavos * 165 / 10000), Valor(wCentavos * 760 / 10000), Valor(wCentavos * 5 / 100)));
    if (n % 3 == 0) {
      w.push_back("|A110|INF" + std::to_string(n) + "|Complemento do documento " + std::to_string(n) + "|");
      w.push_back("|A120|" + Valor(wCentavos) + "|" + Valor(wCentavos) + "|" + Valor(wCentavos * 165 / 10000) +
                  "|10032024|" + Valor(wCentavos) + "|" + Valor(wCentavos * 760 / 10000) + "|10032024|1|");
    }
    const int wLinhas = n % 2 ? 2 : 1;
    for (int i = 1; i <= wLinhas; ++i) {
      const int v = wCentavos / wLinhas;
      w.push_back("|A170|" + std::to_string(i) + "|S1|Linha " + std::to_string(i) + " do documento " + std::to_string(n) +
                  "|" + Valor(v) + "|0,00|01|0|50|" + Valor(v) + "|1,65|" + Valor(v * 165 / 10000) + "|50|" + Valor(v) +
                  "|7,60|" + Valor(v * 760 / 10000) + "||");
    }
  };
  for (int n = 1; n <= prServicos; ++n) wDocumento(n);
  if (prRepetido > 0) wDocumento(prRepetido);
  w.push_back("|A990|" + std::to_string(w.size() + 1) + "|");
  const size_t wInicioF = w.size();
  w.push_back("|F001|0|");
  w.push_back("|F010|" + prCNPJ + "|");
  const char* const cTipos[] = {"Aluguel", "Receita de serviços"};
  for (int n = 1; n <= prDemais; ++n) {
    const int wCentavos = 5000 + n * 777;
    const std::string wDia = (n % 28 + 1 < 10 ? "0" : "") + std::to_string(n % 28 + 1);
    w.push_back(F100(std::to_string(n % 3), n % 3 == 0 ? "" : n % 5 == 0 ? "F4" : cPart[n % 2], wDia + "032024",
                     Valor(wCentavos),
                     Valor(wCentavos * 165 / 10000), cTipos[n % 2]));
  }
  w.push_back("|F990|" + std::to_string(w.size() - wInicioF + 1) + "|");
  return w;
}

// The file of March 2024 of a company in the EFD Contribuições layout.
std::vector<std::string> ArquivoContribuicoes(const std::string& prCNPJ, const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w = {"|0000|006|0|||01032024|31032024|EMPRESA TESTE|" + prCNPJ + "|SP|3550308||00|1|",
                                "|0001|0|",
                                "|0150|F1|PRESTADOR DO RIO|1058|11222333000181|||3304557||RUA A|1||CENTRO|",
                                "|0150|F2|PRESTADOR DE SAO PAULO|1058|22333444000181|||3550308||RUA B|2||CENTRO|",
                                "|0150|F3|TOMADOR DO EXTERIOR|1058|33444555000181|||9999999||RUA C|3||CENTRO|",
                                "|0150|F4|LOCADOR NOVO NO ARQUIVO|1058|44555666000181|||3550308||RUA D|4||CENTRO|",
                                "|0200|S1|SERVICO DE CONSULTORIA||||09|||||",
                                "|0990|8|"};
  w.insert(w.end(), prLinhas.begin(), prLinhas.end());
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// A C100 model-99 document of an EFD ICMS/IPI file with its C170 lines (each of prLinhas cents, of
// CFOP prCFOP).
std::vector<std::string> DocumentoModelo99(const std::string& prOper, const std::string& prPart, int prNum,
                                           const std::string& prData, const std::vector<int>& prLinhas,
                                           const std::string& prCFOP) {
  int wTotal = 0;
  for (int v : prLinhas) wTotal += v;
  std::vector<std::string> w = {teste::LinhaSpedTeste(
      {"C100", prOper, prOper == "1" ? "0" : "1", prPart, "99", "00", "1", std::to_string(prNum), "", prData, prData,
       Valor(wTotal), "0", "0", "0", Valor(wTotal), "9", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"})};
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    std::vector<std::string> f(38);
    f[0] = "C170";
    f[1] = std::to_string(i + 1);
    f[2] = "S1";
    f[3] = "ITEM S1";
    f[4] = "1";
    f[5] = "UN";
    f[6] = Valor(prLinhas[i]);
    f[7] = "0";
    f[8] = "1";
    f[9] = "090";
    f[10] = prCFOP;
    f[12] = f[13] = f[14] = "0";
    f[24] = f[30] = "50";
    f[25] = f[31] = Valor(prLinhas[i]);
    f[26] = "1,65";
    f[32] = "7,60";
    f[29] = Valor(prLinhas[i] * 165 / 10000);
    f[35] = Valor(prLinhas[i] * 760 / 10000);
    w.push_back(teste::LinhaSpedTeste(f));
  }
  return w;
}

// The EFD ICMS/IPI file of March 2024 of a company: prDocumentos model-99 documents (one to three
// lines each, both sides), document prRepetido again after the others.
std::vector<std::string> ArquivoModelo99(const std::string& prCNPJ, int prDocumentos, int prRepetido) {
  std::vector<std::string> w = {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
                                "|0001|0|",
                                "|0150|F1|PRESTADOR DO RIO|1058|11222333000181||111|3304557||RUA A|1||CENTRO|",
                                "|0150|F2|PRESTADOR DE SAO PAULO|1058|22333444000181||222|3550308||RUA B|2||CENTRO|",
                                "|0190|UN|UNIDADE|",
                                "|0200|S1|SERVICO DE CONSULTORIA|||UN|09|||||",
                                "|0990|7|",
                                "|C001|0|"};
  auto wDocumento = [&](int n) {
    std::vector<int> wLinhas;
    for (int i = 0; i <= n % 3; ++i) wLinhas.push_back(2000 + n * 311 + i * 57);
    const std::string wDia = (n % 28 + 1 < 10 ? "0" : "") + std::to_string(n % 28 + 1);
    // Taken from the provider of Rio de Janeiro (interstate), rendered to São Paulo's.
    for (const std::string& l : DocumentoModelo99(n % 2 ? "0" : "1", n % 2 ? "F1" : "F2", 100 + n, wDia + "032024",
                                                  wLinhas, n % 2 ? "2933" : "5933"))
      w.push_back(l);
  };
  for (int n = 1; n <= prDocumentos; ++n) wDocumento(n);
  if (prRepetido > 0) wDocumento(prRepetido);
  w.push_back("|C990|" + std::to_string(w.size() - 7 + 1) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

class ImportacaoSpedServicosPacotes : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedServicosPacotes() : TExecucaoSpedTeste("sped-pacotes") {}

  void SetUp() override {
    const std::string wSP = UF("SP"), wRJ = UF("RJ"), wEX = UF("EX");
    ASSERT_FALSE(wSP.empty());
    ASSERT_FALSE(wRJ.empty());
    ASSERT_FALSE(wEX.empty());
    teste::PrestadoresSpedTeste(Con(), wSP, wRJ, wEX);
    for (const TEmpresaPacotes& e : cEmpresas) CriaEmpresa(e);
    SQL("INSERT INTO OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) VALUES (150, '50')");
    SQL("INSERT INTO OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) VALUES (250, '50')");
    SQL("INSERT INTO OKA_BASE_TAB_BC_CRED (BDNAT_BC_CRED, BDNAT_BC_CRED_EXP) VALUES (31, 1)");
    SQL("INSERT INTO OKA_BASE_TAB_IND_ORIG_CRED (BDIND_ORIG_CRED, BDINDICADOR) VALUES (7, 0)");
    SQL("INSERT INTO OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) VALUES (5, 'Aluguel')");
    SQL("INSERT INTO OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) VALUES (6, 'Receita de serviços')");
  }
  // A company of the runs, in the state of São Paulo.
  void CriaEmpresa(const TEmpresaPacotes& e) {
    std::string wCNPJ = e.FCNPJ;
    wCNPJ = wCNPJ.substr(0, 2) + "." + wCNPJ.substr(2, 3) + "." + wCNPJ.substr(5, 3) + "/" + wCNPJ.substr(8, 4) + "-" +
            wCNPJ.substr(12);
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (" + std::to_string(e.FCodigo) +
        ", 'Empresa " + std::to_string(e.FCodigo) + "', '" + wCNPJ + "', 3550308, " + UF("SP") + ")");
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
        std::to_string(e.FCodigo) + ", 202401, 'TRUE', 'TRUE')");
  }
  // Above 0 (the importer's default), the runs stage their service entries in the import session in
  // packets of that many rows; 0 holds them in memory until the review.
  int FPacoteServicos = TImportacaoSpedMGR::cPacoteServicosSessao;
  // The importer of the run under way; when the review opened, the service entries its manager held
  // in memory and those staged in its session (-1: the review did not open a screen).
  TImportacaoSpedMGR* FImportador = nullptr;
  int FEmMemoria = -1, FNaSessao = -1;
  void AntesDaRevisao() override {
    TLancamentoServicoMGR* L = FImportador ? FImportador->FLancamentoServicoDAO : nullptr;
    if (!L) return;
    FEmMemoria = L->RecordCount();
    FNaSessao = static_cast<int>(Con().ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSER_TEMP WHERE BDSESSAO = " +
                                                std::to_string(L->GetSessaoImp()))
                                     .AsInt64Def());
  }

  // A run of the file into a company, of one of three kinds: attended (the key check first, the
  // review confirming without a screen), the command's run without anyone to answer, or the
  // scheduler's (its run, then the review without a screen as the scheduler confirms). With
  // prModelo99 model 99 is taken as services; with it or FEspecieServicos the service entries get
  // species "NFSE" (without one each is told and posts nothing). The documents kept back are listed.
  void Executa(TTipoExecucao prTipo, int prEmpresa, const std::string& prArquivo, bool prContribuicoes,
               bool prModelo99 = false) {
    auto wEspecie = std::make_unique<TEdit>(nullptr);
    wEspecie->SetText("NFSE");
    FMensagens = ExecutaSpedPorTipo(static_cast<TTipoExecucaoSped>(prTipo), prEmpresa, prArquivo, prContribuicoes,
                                    [&](TImportacaoSpedMGR& prI) {
                                      FImportador = &prI;
                                      prI.SetPacoteServicosNaSessao(FPacoteServicos);
                                      if (prModelo99 || FEspecieServicos) prI.SetEditServicoEspecie(wEspecie.get());
                                      if (prModelo99) prI.SetConsideraMod99(true);
                                    });
    FImportador = nullptr;
  }

  bool FEspecieServicos = false;
  // The findings of the last attended or scheduler run (the command's run keeps its own).
  std::vector<std::string> FMensagens;

  // Every stored row of a company's service entries and other documents, each named by its
  // document (never by its key, which differs between companies), in a fixed order.
  std::vector<std::string> Guardados(int prEmp) {
    const std::string e = std::to_string(prEmp);
    const std::string wDoc = "S.BDNUMDOCINI || '/' || S.BDTIPLAN";
    const std::string wDe = " JOIN OKA_EMP_TMOVSER S ON S.BDCODEMP = T.BDCODEMP AND S.BDCHAVE = T.BDCHAVE WHERE T.BDCODEMP = " + e;
    std::vector<std::string> r;
    auto wJunta = [&r](std::vector<std::string> l) { r.insert(r.end(), l.begin(), l.end()); };
    wJunta(Linhas("SELECT 'SER', " + wDoc + ", S.BDCODTER, S.BDCODSITNF, S.BDCONDPGTO, CAST(S.BDDATAEMISSAO AS "
                  "VARCHAR(10)), CAST(S.BDDT_EXE_SERV AS VARCHAR(10)), S.BDESPECIE, S.BDSERIE, S.BDCODCID, S.BDCODTIPO, "
                  "CAST(S.BDVALORNOTA AS NUMERIC(18,2)), CAST(S.BDDESCONTONOTA AS NUMERIC(18,2)) FROM OKA_EMP_TMOVSER S "
                  "WHERE S.BDCODEMP = " + e + " ORDER BY 2"));
    wJunta(Linhas("SELECT 'ITEM', " + wDoc + ", T.BDORDEM, T.BDCODNAT, T.BDCODATVM, CAST(T.BDVLRCONTAB AS NUMERIC(18,2)), "
                  "CAST(T.BDBCISSSER AS NUMERIC(18,2)), CAST(T.BDVLRISSSER AS NUMERIC(18,2)), CAST(T.BDVLRPIS AS "
                  "NUMERIC(18,2)), CAST(T.BDVLRCOFINS AS NUMERIC(18,2)) FROM OKA_EMP_TMOVSERITENS T" + wDe + " ORDER BY 2, 3"));
    wJunta(Linhas("SELECT 'A110', " + wDoc + ", T.BDORDEMA110, T.BDTXT_COMPL FROM OKA_EMP_TA110 T" + wDe + " ORDER BY 2, 3"));
    wJunta(Linhas("SELECT 'A120', " + wDoc + ", CAST(T.BDVL_TOT_SERV AS NUMERIC(18,2)), CAST(T.BDVL_PIS_IMP AS "
                  "NUMERIC(18,2)), CAST(T.BDDT_PAG_PIS AS VARCHAR(10)), T.BDLOC_EXE_SERV FROM OKA_EMP_TA120 T" + wDe +
                  " ORDER BY 2"));
    wJunta(Linhas("SELECT 'A170', " + wDoc + ", T.BDORDEM, T.BDNUM_ITEM, T.BDDESCR_COMPL, CAST(T.BDVL_ITEM AS "
                  "NUMERIC(18,2)), CAST(T.BDVL_PIS AS NUMERIC(18,2)), CAST(T.BDVL_COFINS AS NUMERIC(18,2)), "
                  "T.BDCODCSTPIS, T.BDCODCSTCOF, P.BDCODSAIDA FROM OKA_EMP_TA170 T LEFT JOIN TCADPRO_VINC P ON P.BDCODEMP = "
                  "T.BDCODEMP AND P.BDCODPROD = T.BDCODPROD" + wDe + " ORDER BY 2, 3, 4"));
    wJunta(Linhas("SELECT 'PAR', " + wDoc + ", T.BDORDEMPAR, CAST(T.BDDATAVENCTOPAR AS VARCHAR(10)), CAST(T.BDVALORPAR AS "
                  "NUMERIC(18,2)) FROM OKA_EMP_TMOVSERPAR T" + wDe + " ORDER BY 2, 3"));
    wJunta(Linhas("SELECT 'SN', " + wDoc + ", T.BDORDEM, COUNT(*) FROM OKA_EMP_TMOVSERSN T" + wDe +
                  " GROUP BY 2, 3 ORDER BY 2, 3"));
    wJunta(Linhas("SELECT 'F100', CAST(D.BDDT_OPER AS VARCHAR(10)), D.BDIND_OPER, D.BDCODTER, D.BDCODTIPODOC, "
                  "D.BDCODCSTPIS, D.BDCODCSTCOF, CAST(D.BDVL_OPER AS NUMERIC(18,2)), CAST(D.BDVLR_PIS AS NUMERIC(18,2)), "
                  "CAST(D.BDVLR_COFINS AS NUMERIC(18,2)), D.BDNAT_BC_CRED, D.BDIND_ORIG_CRED, D.BDDESC_DOC_OPER, "
                  "P.BDCODSAIDA FROM OKA_EMP_TMOVDEMAISDOC_F100 D LEFT JOIN TCADPRO_VINC P ON P.BDCODEMP = D.BDCODEMP AND "
                  "P.BDCODPROD = D.BDCODPROD WHERE D.BDCODEMP = " + e + " ORDER BY 2, 8, 3"));
    return r;
  }
  int Conta(const std::string& prTabela, int prEmp) {
    return static_cast<int>(
        Con().ValorSQL("SELECT COUNT(*) FROM " + prTabela + " WHERE BDCODEMP = " + std::to_string(prEmp)).AsInt64Def());
  }
  // Rows of the run's session tables of services and other documents that stayed behind.
  int Encenados() {
    int n = 0;
    for (const char* t : {"TMP_OKA_EMP_TMOVSER_TEMP", "TMP_OKA_EMP_TMOVSERITENS_TEMP", "TMP_OKA_EMP_TA170_TEMP",
                          "TMP_OKA_EMP_TMOVDEMDOCF100_TEMP", "TMP_OKA_EMP_TA110_TEMP", "TMP_OKA_EMP_TA120_TEMP",
                          "TMP_OKA_EMP_TMOVSERSN_TEMP", "TMP_OKA_EMP_TMOVSERPAR_TEMP", "TMP_OKA_EMP_TMOVSERRET_TEMP"})
      n += static_cast<int>(Con().ValorSQL(std::string("SELECT COUNT(*) FROM ") + t).AsInt64Def());
    return n;
  }
  // The rows of one list missing from the other, both ways (empty when equal).
  static std::string Diferencas(const std::vector<std::string>& prA, const std::vector<std::string>& prB) {
    std::string w;
    for (const std::string& a : prA)
      if (std::find(prB.begin(), prB.end(), a) == prB.end()) w += "\n  - " + a;
    for (const std::string& b : prB)
      if (std::find(prA.begin(), prA.end(), b) == prA.end()) w += "\n  + " + b;
    return w;
  }
  void ConfereLivros(const std::string& prCaso) {
    SCOPED_TRACE(prCaso);
    teste::ConfereLivrosSped(Con());
  }
  // The attended run into company 1, the command's into company 4 and the scheduler's into company
  // 5, each twice over the file
  // prArquivo gives the company: after each, nothing kept back, the checks of prConfere (company,
  // case), the same rows as after the first run, nothing staged, ledger and orphan checks.
  void CadaExecucao(const std::function<std::string(const TEmpresaPacotes&)>& prArquivo,
                    const std::function<void(TTipoExecucao, int, const std::string&)>& prExecuta,
                    const std::function<void(int, const std::string&)>& prConfere) {
    std::vector<std::string> wPrimeiros;
    for (const TTipoExecucao wTipo : {teAssistida, teComando, teAgendador}) {
      const TEmpresaPacotes& e = cEmpresas[wTipo];
      const std::string wArq = prArquivo(e);
      for (int wRun = 1; wRun <= 2; ++wRun) {
        const std::string wCaso = std::string(cNomesExecucao[wTipo]) + ", company " + std::to_string(e.FCodigo) +
                                  ", run " + std::to_string(wRun);
        prExecuta(wTipo, e.FCodigo, wArq);
        EXPECT_TRUE(FRetidas.empty()) << wCaso << ": " << ::testing::PrintToString(FRetidas);
        prConfere(e.FCodigo, wCaso);
        const auto wGuardados = Guardados(e.FCodigo);
        if (wPrimeiros.empty()) wPrimeiros = wGuardados;
        EXPECT_EQ(wGuardados, wPrimeiros) << wCaso << Diferencas(wPrimeiros, wGuardados);
        EXPECT_EQ(Encenados(), 0) << wCaso;
        ConfereLivros(wCaso);
      }
    }
    // The other companies' runs left the first one's rows as they were.
    EXPECT_EQ(Guardados(cEmpresas[0].FCodigo), wPrimeiros) << Diferencas(wPrimeiros, Guardados(cEmpresas[0].FCodigo));
  }
};

// Forty service documents with their lines and thirty other documents: the three kinds of run, each
// into its own company, store the same rows, each document once; a second run of each changes
// nothing (other documents were stored again by every second run).
TEST_F(ImportacaoSpedServicosPacotes, ManyServicesAndOtherDocumentsAreStoredAlikeByEveryRunAndOnceOnASecondRun) {
  constexpr int cServicos = 40, cDemais = 30;
  CadaExecucao(
      [&](const TEmpresaPacotes& e) {
        return Grava(ArquivoContribuicoes(e.FCNPJ, LinhasContribuicoes(e.FCNPJ, cServicos, cDemais)));
      },
      [this](TTipoExecucao t, int e, const std::string& f) { Executa(t, e, f, true); },
      [&](int e, const std::string& c) {
        EXPECT_EQ(Conta("OKA_EMP_TMOVSER", e), cServicos) << c;
        EXPECT_EQ(Conta("OKA_EMP_TMOVDEMAISDOC_F100", e), cDemais) << c;
        EXPECT_EQ(Conta("OKA_EMP_TA170", e), cServicos + cServicos / 2) << c;
        EXPECT_EQ(Conta("OKA_EMP_TA110", e), cServicos / 3) << c;
        // The F100 rows of the participant new in the file (5, 10, 20 and 25) name it once registered.
        EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVDEMAISDOC_F100 D JOIN TTERCEIRO T ON T.BDCODTER = "
                                 "D.BDCODTER WHERE T.BDCGCTER = '44.555.666/0001-81' AND D.BDCODEMP = " +
                                 std::to_string(e))
                      .AsInt64Def(),
                  4)
            << c;
      });
}

// A service document that comes again, with its lines, after thirty others: stored once with its
// own values and lines by the three kinds of run, each twice (the whole confirmation failed on the repeat's
// A170 rows, or would add its values to the first).
TEST_F(ImportacaoSpedServicosPacotes, AServiceDocumentThatComesAgainInTheFileIsStoredOnce) {
  constexpr int cServicos = 30;
  CadaExecucao(
      [&](const TEmpresaPacotes& e) {
        return Grava(ArquivoContribuicoes(e.FCNPJ, LinhasContribuicoes(e.FCNPJ, cServicos, 0, 7)));
      },
      [this](TTipoExecucao t, int e, const std::string& f) { Executa(t, e, f, true); },
      [&](int e, const std::string& c) {
        EXPECT_EQ(Conta("OKA_EMP_TMOVSER", e), cServicos) << c;
        EXPECT_EQ(Conta("OKA_EMP_TA170", e), cServicos + cServicos / 2) << c;
        // Document 107 (taken, two A170 lines) keeps the value of its A100.
        EXPECT_EQ(Linhas("SELECT CAST(I.BDVLRCONTAB AS NUMERIC(18,2)), (SELECT COUNT(*) FROM OKA_EMP_TA170 A WHERE "
                         "A.BDCODEMP = S.BDCODEMP AND A.BDCHAVE = S.BDCHAVE) FROM OKA_EMP_TMOVSER S JOIN "
                         "OKA_EMP_TMOVSERITENS I ON I.BDCODEMP = S.BDCODEMP AND I.BDCHAVE = S.BDCHAVE WHERE S.BDCODEMP = " +
                         std::to_string(e) + " AND S.BDNUMDOCINI = '107'"),
                  std::vector<std::string>{"186,38|2"})
            << c;
      });
}

// Model-99 documents of an EFD ICMS/IPI file, one to three lines each, document 105 again after the
// others: stored once with its own lines and values by the three kinds of run, each twice.
TEST_F(ImportacaoSpedServicosPacotes, AModelNinetyNineDocumentThatComesAgainInTheFileIsStoredOnce) {
  constexpr int cDocumentos = 20;
  CadaExecucao([&](const TEmpresaPacotes& e) { return Grava(ArquivoModelo99(e.FCNPJ, cDocumentos, 5)); },
               [this](TTipoExecucao t, int e, const std::string& f) { Executa(t, e, f, false, true); },
               [&](int e, const std::string& c) {
                 EXPECT_EQ(Conta("OKA_EMP_TMOVSER", e), cDocumentos) << c;
                 // Document 105 (taken, three lines of 35,55, 36,12 and 36,69) keeps its own value.
                 EXPECT_EQ(Linhas("SELECT CAST(SUM(I.BDVLRCONTAB) AS NUMERIC(18,2)) FROM OKA_EMP_TMOVSER S JOIN "
                                  "OKA_EMP_TMOVSERITENS I ON I.BDCODEMP = S.BDCODEMP AND I.BDCHAVE = S.BDCHAVE WHERE "
                                  "S.BDCODEMP = " + std::to_string(e) + " AND S.BDNUMDOCINI = '105'"),
                           std::vector<std::string>{"108,36"})
                     << c;
               });
}

// The review's duplicate check of other documents reads the company's stored ones: a second file
// whose F100 line has the date, participant and both CSTs of a stored line of the company but
// another value is stored (it is no repeat of the line) with the review's warning, by every run;
// the first file gives no warning, and another company's stored lines none either.
TEST_F(ImportacaoSpedServicosPacotes, TheReviewWarnsOfAnOtherDocumentLikeOneTheCompanyStores) {
  const std::string cAviso = "Lançamento de demais documentos existente";
  auto wArquivo = [&](const TEmpresaPacotes& e, bool prSegundo) {
    std::vector<std::string> w = {"|A001|1|", "|A990|2|", "|F001|0|", "|F010|" + std::string(e.FCNPJ) + "|",
                                  F100("1", "F1", "05032024", "100,00", "1,65", "Aluguel"),
                                  F100("1", "F2", "06032024", "200,00", "3,30", "Aluguel")};
    if (prSegundo) w.push_back(F100("1", "F1", "05032024", "150,00", "2,48", "Aluguel"));
    w.push_back("|F990|" + std::to_string(w.size() - 1) + "|");
    return Grava(ArquivoContribuicoes(e.FCNPJ, w));
  };
  std::vector<std::string> wPrimeiros;
  for (const TTipoExecucao wTipo : {teAssistida, teComando, teAgendador}) {
    const TEmpresaPacotes& e = cEmpresas[wTipo];
    const std::string wCaso = std::string(cNomesExecucao[wTipo]) + ", company " + std::to_string(e.FCodigo);
    Executa(wTipo, e.FCodigo, wArquivo(e, false), true);
    EXPECT_TRUE(FRetidas.empty()) << wCaso << ": " << ::testing::PrintToString(FRetidas);
    EXPECT_EQ(teste::ContaTextosSpedTeste(FMensagens, cAviso), 0) << wCaso << ::testing::PrintToString(FMensagens);
    EXPECT_EQ(Conta("OKA_EMP_TMOVDEMAISDOC_F100", e.FCodigo), 2) << wCaso;
    ConfereLivros(wCaso + ", first file");
    Executa(wTipo, e.FCodigo, wArquivo(e, true), true);
    EXPECT_TRUE(FRetidas.empty()) << wCaso << ": " << ::testing::PrintToString(FRetidas);
    if (wTipo != teComando) {
      EXPECT_EQ(teste::ContaTextosSpedTeste(FMensagens, cAviso + " - Documento , Data operação 05/03/2024"), 1)
          << wCaso << ::testing::PrintToString(FMensagens);
      EXPECT_EQ(teste::ContaTextosSpedTeste(FMensagens, cAviso), 1) << wCaso;
    }
    EXPECT_EQ(Conta("OKA_EMP_TMOVDEMAISDOC_F100", e.FCodigo), 3) << wCaso;
    const auto wGuardados = Guardados(e.FCodigo);
    if (wPrimeiros.empty()) wPrimeiros = wGuardados;
    EXPECT_EQ(wGuardados, wPrimeiros) << wCaso << Diferencas(wPrimeiros, wGuardados);
    EXPECT_EQ(Encenados(), 0) << wCaso;
    ConfereLivros(wCaso + ", second file");
  }
}

// The service entries of a file staged in their import session and flushed between documents in
// packets of ten rows, committed from the session by the review: the three kinds of run, each into
// its own company and twice, store the rows the same file stores when its services are held in
// memory until the review (the second run stores nothing again), with none in memory when the
// review opens and nothing left staged after it.
class ImportacaoSpedServicosSessao : public ImportacaoSpedServicosPacotes {
protected:
  // The company posts on line under plan 1: the value of each service nature of the files (taken:
  // expense against suppliers; rendered: customers against revenue), as the registration screens
  // configure it.
  void ComPlanoDeContas(int prEmp) {
    const std::string e = std::to_string(prEmp);
    SQL("UPDATE OKA_EMP_TPARLANCAMENTOS SET BDCODPLANOONLINE = 1 WHERE BDCODEMP = " + e);
    SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) VALUES (" + e + ", 202401, 3, 4)");
    if (Con().ValorSQL("SELECT COUNT(*) FROM TPLANO_CONF_ONLINE WHERE BDCODPLANOONLINE = 1").AsInt64Def() > 0) return;
    SQL("INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTIPI, BDTIPOINTPIS, "
        "BDTIPOINTCOFINS) VALUES (1, 0, 0, 0, 0)");
    int wChave = 0;
    for (int n : {1933000, 2933000, 3933000, 5933000, 6933000, 7933000}) {
      const bool wTomado = n < 5000000;
      SQL("UPDATE OKA_BASE_TNATOP SET BDCONTABILIZA = 'TRUE' WHERE BDCODNAT = " + std::to_string(n));
      SQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
          "BDCLASSIFBUSCA) VALUES (" + std::to_string(++wChave) + ", 1, 'NATVLAN(" + std::to_string(n) + ")', " +
          (wTomado ? "4110, 2110" : "1130, 3110") + ", '05.001.000000002.A00000111')");
    }
  }
  // A list of plan 1: its formula and its debit and credit accounts (0: none), each under a key of
  // its own.
  int FChaveLista = 100;
  void ListaDoPlano(const std::string& prFormula, int prDebito, int prCredito) {
    SQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
        "BDCLASSIFBUSCA) VALUES (" + std::to_string(++FChaveLista) + ", 1, '" + prFormula + "', " +
        std::to_string(prDebito) + ", " + std::to_string(prCredito) + ", '05.001.000000002.A00000111')");
  }
  // The withholdings of services: recoverable on a service rendered (debit), payable on one taken
  // (credit).
  void ComContasRetencoes() {
    ListaDoPlano("SEREMIRETPIS", 1160, 0);
    ListaDoPlano("SEREMIRETCOFINS", 1170, 0);
    ListaDoPlano("SERRECRETPIS", 0, 2160);
    ListaDoPlano("SERRECCOFINS", 0, 2170);
  }
  // Plan 1 also posts each service nature of the files bought or sold in instalments (the same
  // revenue and expense as in cash, against customers and suppliers in instalments), the ISS of
  // each nature by either condition, each on accounts of its own (taken: recoverable against
  // payable; rendered: expense against payable), and the value of the other documents of both types
  // with their PIS and COFINS (acquisitions: expense against suppliers, the credits recoverable;
  // revenues: customers against revenue, the contributions payable).
  void ComContasPrazoISSEDemais() {
    for (int n : {1933000, 2933000, 3933000, 5933000, 6933000, 7933000}) {
      const bool wTomado = n < 5000000;
      const std::string c = "(" + std::to_string(n) + ")";
      ListaDoPlano("NATPLAN" + c, wTomado ? 4110 : 1135, wTomado ? 2115 : 3110);
      ListaDoPlano("NATVISS" + c, wTomado ? 1180 : 3120, wTomado ? 2180 : 2120);
      ListaDoPlano("NATPISS" + c, wTomado ? 1185 : 3125, wTomado ? 2185 : 2125);
    }
    for (const std::string t : {"(5)", "(6)"}) {
      ListaDoPlano("DEMDOCVOPAQUIOPE" + t, 4120, 2110);
      ListaDoPlano("DEMDOCVOPAQUIPIS" + t, 1140, 4140);
      ListaDoPlano("DEMDOCVOPAQUICOF" + t, 1150, 4150);
      ListaDoPlano("DEMDOCVOPRECOPE" + t, 1130, 3130);
      ListaDoPlano("DEMDOCVOPRECPIS" + t, 3140, 2140);
      ListaDoPlano("DEMDOCVOPRECCOF" + t, 3150, 2150);
    }
  }
  // The company whose run is held in memory, created, and every company of the runs with the plan.
  TEmpresaPacotes EmpresasComPlanoDeContas() {
    const TEmpresaPacotes wMemoria{6, "55666777000181"};
    CriaEmpresa(wMemoria);
    for (const TEmpresaPacotes& e : cEmpresas) ComPlanoDeContas(e.FCodigo);
    ComPlanoDeContas(wMemoria.FCodigo);
    return wMemoria;
  }
  // The postings of a company: debit, credit and value, sorted.
  std::vector<std::string> Lancamentos(int prEmp) {
    auto w = Linhas("SELECT COALESCE(BDDEBITO, 0), COALESCE(BDCREDITO, 0), CAST(BDVALOR AS NUMERIC(18,2)) FROM "
                    "QNAB_EMPRESAS_TLAN WHERE BDCODEMP = " + std::to_string(prEmp));
    std::sort(w.begin(), w.end());
    return w;
  }
  // The postings of a company account by account: the account, its debits and its credits.
  std::vector<std::string> PorConta(int prEmp) { return Linhas(teste::ConsultaPostagensPorConta(prEmp)); }
  // prContribuicoes: an EFD Contribuições file of prServicos A100 documents (with 30 F100 rows),
  // else an EFD ICMS/IPI file of prServicos model-99 documents taken as services; prA170 A170 rows
  // expected (0: not counted).
  void ConfereSessaoComoMemoria(bool prContribuicoes, int prServicos, int prA170) {
    constexpr int cPacote = 10;
    const teste::TReferenciaMarcoSped wReferencia;
    const TEmpresaPacotes cMemoria = EmpresasComPlanoDeContas();
    ComContasPrazoISSEDemais();
    FEspecieServicos = true;
    auto wArquivo = [&](const TEmpresaPacotes& e) {
      return Grava(prContribuicoes ? ArquivoContribuicoes(e.FCNPJ, LinhasContribuicoes(e.FCNPJ, prServicos, 30))
                                   : ArquivoModelo99(e.FCNPJ, prServicos, 0));
    };
    FPacoteServicos = 0;
    Executa(teAssistida, cMemoria.FCodigo, wArquivo(cMemoria), prContribuicoes, !prContribuicoes);
    const auto wMemoria = Guardados(cMemoria.FCodigo);
    const int wSemParticipante = teste::ContaTextosSpedTeste(FMensagens, "participante não informado");
    // The staged runs post through the session's accounting what the run held in memory posts: an
    // entry with any finding gets no postings by either path.
    const std::vector<std::string> wLancamentos = Lancamentos(cMemoria.FCodigo);
    // Each service entry of the file posts its accounting value there (revenue credited, expense
    // debited), so that the staged runs' postings are compared with postings.
    const std::string m = std::to_string(cMemoria.FCodigo);
    EXPECT_EQ(Linhas("SELECT CAST(SUM(BDVALOR) AS NUMERIC(18,2)) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = " + m +
                     " AND (BDCREDITO = 3110 OR BDDEBITO = 4110)"),
              Linhas("SELECT CAST(SUM(BDVLRCONTAB) AS NUMERIC(18,2)) FROM OKA_EMP_TMOVSERITENS WHERE BDCODEMP = " + m));
    ASSERT_EQ(Conta("OKA_EMP_TMOVSER", cMemoria.FCodigo), prServicos);
    FPacoteServicos = cPacote;
    int wExecucao = 0;
    CadaExecucao(
        wArquivo, [&](TTipoExecucao t, int e, const std::string& f) {
          FEmMemoria = FNaSessao = -1;
          Executa(t, e, f, prContribuicoes, !prContribuicoes);
        },
        [&](int e, const std::string& c) {
          EXPECT_EQ(Conta("OKA_EMP_TMOVSER", e), prServicos) << c;
          if (prA170 > 0) { EXPECT_EQ(Conta("OKA_EMP_TA170", e), prA170) << c; }
          EXPECT_EQ(Guardados(e), wMemoria) << c << Diferencas(wMemoria, Guardados(e));
          // The staged check sees the participants the commit links (registered ones by their
          // document, and the one new in the file) as the check in memory sees them.
          EXPECT_EQ(teste::ContaTextosSpedTeste(FMensagens, "participante não informado"), wSemParticipante) << c;
          EXPECT_EQ(Lancamentos(e), wLancamentos) << c << Diferencas(wLancamentos, Lancamentos(e));
          // The attended and the command's review screens open over the session (the scheduler's
          // review has none); a second run finds every document stored and stages none.
          if (FEmMemoria >= 0) {
            EXPECT_EQ(FEmMemoria, 0) << c;
            EXPECT_EQ(FNaSessao, wExecucao % 2 == 0 ? prServicos : 0) << c;
          }
          ++wExecucao;
        });
    EXPECT_EQ(Guardados(cMemoria.FCodigo), wMemoria);
  }
};

TEST_F(ImportacaoSpedServicosSessao, ServiceDocumentsWithTheirLinesStagedStoreTheRowsOfTheRunInMemory) {
  ConfereSessaoComoMemoria(true, 40, 60);
}

TEST_F(ImportacaoSpedServicosSessao, ModelNinetyNineDocumentsStagedStoreTheRowsOfTheRunInMemory) {
  ConfereSessaoComoMemoria(false, 20, 0);
}

// Services rendered and taken with PIS and COFINS withheld and with ISS, for a company whose plan
// accounts each withholding and the ISS of each nature: the runs that stage their services in the
// import session post, by every kind of run and twice, what the run holding them in memory posts,
// and both post what the notes' figures give.
TEST_F(ImportacaoSpedServicosSessao, ServicesWithWithholdingsAndISSStagedPostAsTheRunInMemory) {
  // Document 201 rendered to F2: 1000.00 with PIS 6.50 and COFINS 30.00 withheld and ISS 50.00;
  // document 202 taken from F2: 2000.00 with PIS 13.00 and COFINS 60.00 withheld and ISS 100.00.
  auto wA100 = [](const std::string& prOper, int prNum, const std::string& prValor, const std::string& prPIS,
                  const std::string& prCOFINS, const std::string& prISS) {
    return A100(prOper, "F2", prNum, "05032024", prValor, "0", "0", "0", prISS, prPIS, prCOFINS);
  };
  auto wArquivo = [&](const TEmpresaPacotes& e) {
    std::vector<std::string> w = {"|A001|0|", std::string("|A010|") + e.FCNPJ + "|"};
    w.push_back(wA100("1", 201, "1000,00", "6,50", "30,00", "50,00"));
    w.push_back("|A170|1|S1|Consultoria prestada|1000,00|0,00|01|0|50|1000,00|0|0|50|1000,00|0|0||");
    w.push_back(wA100("0", 202, "2000,00", "13,00", "60,00", "100,00"));
    w.push_back("|A170|1|S1|Consultoria tomada|2000,00|0,00|01|0|50|2000,00|0|0|50|2000,00|0|0||");
    w.push_back("|A990|" + std::to_string(w.size() + 1) + "|");
    return Grava(ArquivoContribuicoes(e.FCNPJ, w));
  };
  const teste::TReferenciaMarcoSped wReferencia;
  const TEmpresaPacotes cMemoria = EmpresasComPlanoDeContas();
  // The withholdings: recoverable on a service rendered (debit), payable on one taken (credit); the
  // ISS of each nature: expense against payable (rendered), recoverable against payable (taken).
  ComContasRetencoes();
  ListaDoPlano("NATVISS(5933000)", 3120, 2120);
  ListaDoPlano("NATVISS(1933000)", 1180, 2180);
  // Each account's debits and credits from the notes' figures: the value on its side, the net
  // (value less the withholdings) on the other, each withholding on the side of the net, the ISS on
  // both sides of its accounts.
  // Rendered: 1000.00 - 6.50 - 30.00 = 963.50 received; taken: 2000.00 - 13.00 - 60.00 = 1927.00 paid.
  const std::vector<std::string> wEsperado = {
      "1130|963,5|0", "1160|6,5|0", "1170|30|0",   "1180|100|0",  "2110|0|1927", "2120|0|50",
      "2160|0|13",    "2170|0|60",  "2180|0|100", "3110|0|1000", "3120|50|0",   "4110|2000|0"};
  // The runs name the species of the service entries ("NFSE"): an entry without one is a finding,
  // and an entry with a finding posts nothing.
  FPacoteServicos = 0;
  Executa(teAssistida, cMemoria.FCodigo, wArquivo(cMemoria), true, true);
  EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  ASSERT_EQ(Conta("OKA_EMP_TMOVSER", cMemoria.FCodigo), 2);
  ConfereLivros("in memory");
  EXPECT_TRUE(FMensagens.empty()) << ::testing::PrintToString(FMensagens);
  const std::vector<std::string> wLancamentos = Lancamentos(cMemoria.FCodigo);
  EXPECT_EQ(PorConta(cMemoria.FCodigo), wEsperado) << "in memory";
  FPacoteServicos = 10;
  CadaExecucao(
      wArquivo, [&](TTipoExecucao t, int e, const std::string& f) { Executa(t, e, f, true, true); },
      [&](int e, const std::string& c) {
        EXPECT_EQ(Conta("OKA_EMP_TMOVSER", e), 2) << c;
        EXPECT_EQ(Lancamentos(e), wLancamentos) << c << Diferencas(wLancamentos, Lancamentos(e));
        EXPECT_EQ(PorConta(e), wEsperado) << c;
      });
}

// A service taken in instalments whose nature the plan posts in cash only, with PIS and COFINS
// withheld (whose lists the plan has), beside one rendered in cash with its withholdings: the taken
// one posts nothing, neither its value nor its withholdings alone (which would leave the books
// unbalanced), by the run holding the services in memory and by every staged run, twice; the
// rendered one posts whole.
TEST_F(ImportacaoSpedServicosSessao, AServiceWhoseValueHasNoListPostsNoneOfItsWithholdings) {
  auto wArquivo = [&](const TEmpresaPacotes& e) {
    std::vector<std::string> w = {"|A001|0|", std::string("|A010|") + e.FCNPJ + "|",
                                  A100("1", "F2", 201, "05032024", "1000,00", "0", "0", "0", "0", "6,50", "30,00"),
                                  "|A170|1|S1|Consultoria prestada|1000,00|0,00|01|0|50|1000,00|0|0|50|1000,00|0|0||",
                                  A100("0", "F2", 202, "06032024", "2000,00", "1", "0", "0", "0", "13,00", "60,00"),
                                  "|A170|1|S1|Consultoria tomada|2000,00|0,00|01|0|50|2000,00|0|0|50|2000,00|0|0||"};
    w.push_back("|A990|" + std::to_string(w.size() + 1) + "|");
    return Grava(ArquivoContribuicoes(e.FCNPJ, w));
  };
  const teste::TReferenciaMarcoSped wReferencia;
  const TEmpresaPacotes cMemoria = EmpresasComPlanoDeContas();
  ComContasRetencoes();
  // Rendered: 1000.00 - 6.50 - 30.00 = 963.50 received.
  const std::vector<std::string> wEsperado = {"1130|963,5|0", "1160|6,5|0", "1170|30|0", "3110|0|1000"};
  FEspecieServicos = true;
  FPacoteServicos = 0;
  Executa(teAssistida, cMemoria.FCodigo, wArquivo(cMemoria), true);
  EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  ASSERT_EQ(Conta("OKA_EMP_TMOVSER", cMemoria.FCodigo), 2);
  EXPECT_EQ(PorConta(cMemoria.FCodigo), wEsperado) << "in memory";
  ConfereLivros("in memory");
  FPacoteServicos = 10;
  CadaExecucao(
      wArquivo, [&](TTipoExecucao t, int e, const std::string& f) { Executa(t, e, f, true); },
      [&](int e, const std::string& c) {
        EXPECT_EQ(Conta("OKA_EMP_TMOVSER", e), 2) << c;
        EXPECT_EQ(PorConta(e), wEsperado) << c;
      });
}

// With the payroll product installed, the review links a service entry held in memory to the
// payroll's stored note it matches: the run keeps its services in memory (none staged when the
// review opens) and stores the rows of a run without that product, twice, in another company too.
TEST_F(ImportacaoSpedServicosSessao, WithThePayrollProductTheServicesStayInMemoryAndStoreTheSameRows) {
  constexpr int cServicos = 12;
  auto wArquivo = [&](const TEmpresaPacotes& e) {
    return Grava(ArquivoContribuicoes(e.FCNPJ, LinhasContribuicoes(e.FCNPJ, cServicos, 0)));
  };
  Executa(teAssistida, cEmpresas[0].FCodigo, wArquivo(cEmpresas[0]), true);
  const auto wSemFolha = Guardados(cEmpresas[0].FCodigo);
  ASSERT_EQ(Conta("OKA_EMP_TMOVSER", cEmpresas[0].FCodigo), cServicos);
  struct TFolha {
    TFolha() { DefineSistemasSessao(cSistemaFolha); }
    ~TFolha() { DefineSistemasSessao(0); }
  } wFolha;
  for (const TEmpresaPacotes& e : {cEmpresas[1], cEmpresas[2]})
    for (int wRun = 1; wRun <= 2; ++wRun) {
      const std::string c = "company " + std::to_string(e.FCodigo) + ", run " + std::to_string(wRun);
      FEmMemoria = FNaSessao = -1;
      Executa(teAssistida, e.FCodigo, wArquivo(e), true);
      EXPECT_TRUE(FRetidas.empty()) << c << ": " << ::testing::PrintToString(FRetidas);
      // A second run finds every document stored (its review may open over nothing).
      if (wRun == 1) EXPECT_EQ(FEmMemoria, cServicos) << c;
      else EXPECT_LE(FEmMemoria, 0) << c;
      EXPECT_LE(FNaSessao, 0) << c;
      EXPECT_EQ(Guardados(e.FCodigo), wSemFolha) << c << Diferencas(wSemFolha, Guardados(e.FCodigo));
      EXPECT_EQ(Encenados(), 0) << c;
      ConfereLivros(c);
    }
  EXPECT_EQ(Guardados(cEmpresas[0].FCodigo), wSemFolha);
}

// Service documents and other documents of a locked month: each kind of run, twice in one
// connection, stores none and tells what it held; the session tables keep one run's held copies,
// never more; once the lock is lifted the same file stores every document once (a second run
// changes nothing), the same rows in every company, and nothing stays staged.
TEST_F(ImportacaoSpedServicosPacotes, HeldServicesStayStagedUntilTheNextRunOnlyAndAreStoredOnceWhenFreed) {
  constexpr int cServicos = 12, cDemais = 6;
  int wCodigo = 0;
  for (const TEmpresaPacotes& e : cEmpresas)
    SQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) VALUES (" +
        std::to_string(++wCodigo) + ", " + std::to_string(e.FCodigo) + ", 3, '2024-03-01', '2024-03-31')");
  const std::vector<std::string> wNada;
  // What the first locked run left held in the session tables: every later locked run leaves the same.
  std::vector<std::string> wRetidosPrimeiro;
  std::vector<std::string> wPrimeiros;
  for (const bool wBloqueado : {true, false}) {
    if (!wBloqueado) {
      SQL("DELETE FROM TBLOQUEIO_LANCAMENTO");
      EXPECT_FALSE(wRetidosPrimeiro.empty());
    }
    for (const TTipoExecucao wTipo : {teAssistida, teComando, teAgendador}) {
      const TEmpresaPacotes& e = cEmpresas[wTipo];
      const std::string wArq = Grava(ArquivoContribuicoes(e.FCNPJ, LinhasContribuicoes(e.FCNPJ, cServicos, cDemais)));
      for (int wRun = 1; wRun <= 2; ++wRun) {
        const std::string wCaso = std::string(wBloqueado ? "locked" : "freed") + ", " + cNomesExecucao[wTipo] +
                                  ", company " + std::to_string(e.FCodigo) + ", run " + std::to_string(wRun);
        Executa(wTipo, e.FCodigo, wArq, true);
        EXPECT_EQ(Conta("OKA_EMP_TMOVSER", e.FCodigo), wBloqueado ? 0 : cServicos) << wCaso;
        EXPECT_EQ(Conta("OKA_EMP_TMOVDEMAISDOC_F100", e.FCodigo), wBloqueado ? 0 : cDemais) << wCaso;
        EXPECT_EQ(FRetidas.empty(), !wBloqueado) << wCaso << ": " << ::testing::PrintToString(FRetidas);
        if (!wBloqueado) {
          const auto wGuardados = Guardados(e.FCodigo);
          if (wPrimeiros.empty()) wPrimeiros = wGuardados;
          EXPECT_EQ(wGuardados, wPrimeiros) << wCaso << Diferencas(wPrimeiros, wGuardados);
        }
        // The services held staged name the participant their document names in the registry (the
        // file's, registered by the run), as a later run finds them.
        if (wBloqueado) {
          const std::string wNaSessao = "SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSER_TEMP S WHERE S.BDCODEMP = " +
                                      std::to_string(e.FCodigo);
          EXPECT_EQ(Con().ValorSQL(wNaSessao).AsInt64Def(), cServicos) << wCaso;
          EXPECT_EQ(Con()
                        .ValorSQL(wNaSessao + " AND EXISTS (SELECT 1 FROM TTERCEIRO T WHERE T.BDCODTER = S.BDCODTER AND "
                                            "T.BDCGCTER = S.BDCNPJ)")
                        .AsInt64Def(),
                    cServicos)
              << wCaso;
        }
        const auto wRestos = teste::RestosSessaoTeste(Con());
        if (wBloqueado && wRetidosPrimeiro.empty()) wRetidosPrimeiro = wRestos;
        EXPECT_EQ(wRestos, wBloqueado ? wRetidosPrimeiro : wNada) << wCaso;
        EXPECT_EQ(teste::SessoesRetidasDivergentesTeste(Con()), "") << wCaso;
        ConfereLivros(wCaso);
      }
    }
  }
}

}  // namespace ImportacaoSpedServicosPacotesTest_
