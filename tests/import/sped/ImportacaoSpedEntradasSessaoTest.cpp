// Many entries of one SPED file (C100 with C170 lines over two natures, C190 lines, complementary
// information with its process and referenced document, import operations, installments, some of
// a participant new in the file) staged in the entries' import session and flushed between
// documents in small packets: the attended run, the command's run and the scheduler's run store the
// rows the same file gives with every entry kept in memory, each in its own company, none doubled by
// a second run; nothing stays staged and the importer holds at most one packet of entries when the
// review opens (attended and scheduler runs); entries of a locked day are left out by every path.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "import/framework/RestosSessaoTeste.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "import/sped/uImportacaoSpedSemTela.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/ChaveAcessoTeste.h"

using namespace escrita;

namespace ImportacaoSpedEntradasSessaoTest_ {

struct TEmpresaEntradas {
  int FCodigo;
  const char* FCNPJ;
};
// Company 1 takes the run that keeps the entries in memory, then the attended staged run goes to 2.
const TEmpresaEntradas cMemoria{1, "12345678000195"};
const TEmpresaEntradas cEmpresas[] = {{2, "22333444000343"}, {4, "98765432000198"}, {5, "11444777000161"}};

enum TTipoExecucao { teAssistida, teComando, teAgendador };
const char* const cNomesExecucao[] = {"attended", "command", "scheduler"};

constexpr int cEntradas = 14;
constexpr int cPacote = 6;

std::string Valor(int prCentavos) {
  return std::to_string(prCentavos / 100) + "," + (prCentavos % 100 < 10 ? "0" : "") + std::to_string(prCentavos % 100);
}

std::string Chave(int prNumero) {
  std::string n = std::to_string(prNumero);
  return teste::ComDigitoChave("3524031122233300018155001" + std::string(9 - n.size(), '0') + n + "100000000");
}

std::string C100(const std::string& prOper, const std::string& prPart, int prNum, const std::string& prPgto,
                 int prTotal, int prDesconto, int prMercadorias) {
  return teste::LinhaSpedTeste({"C100", prOper, prOper == "0" ? "1" : "0", prPart, "55", "00", "1", std::to_string(prNum),
                                Chave(prNum), "05032024", "06032024", Valor(prTotal), prPgto, Valor(prDesconto), "0",
                                Valor(prMercadorias), "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
}

// Whether the line's ICMS was charged before by substitution (CST x60): no ICMS base, rate nor value
// of its own, as the file gives it.
bool CobradoAntes(const std::string& prCST) { return prCST.size() >= 2 && prCST.substr(prCST.size() - 2) == "60"; }

// A C170 line: item number, item code, value, discount, CFOP, CST (ICMS 18 % over the value, none
// for CST 060), the ICMS-ST of the line (over its value).
std::string C170(int prNum, const std::string& prItem, int prValor, int prDesconto, const std::string& prCFOP,
                 const std::string& prCST = "000", int prST = 0) {
  std::vector<std::string> f(38);
  f[0] = "C170";
  f[1] = std::to_string(prNum);
  f[2] = prItem;
  f[3] = "ITEM";
  f[4] = "1";
  f[5] = "UN";
  f[6] = Valor(prValor);
  f[7] = Valor(prDesconto);
  f[8] = "0";
  f[9] = prCST;
  f[10] = prCFOP;
  const bool wSemICMS = CobradoAntes(prCST);
  f[12] = Valor(wSemICMS ? 0 : prValor);
  f[13] = wSemICMS ? "0,00" : "18,00";
  f[14] = Valor(wSemICMS ? 0 : prValor * 18 / 100);
  if (prST > 0) {
    f[15] = Valor(prValor);
    f[16] = "18,00";
    f[17] = Valor(prST);
  }
  return teste::LinhaSpedTeste(f);
}

std::string C190(const std::string& prCFOP, int prValor, const std::string& prCST = "000", int prST = 0) {
  const bool wSemICMS = CobradoAntes(prCST);
  return teste::LinhaSpedTeste({"C190", prCST, prCFOP, wSemICMS ? "0,00" : "18,00", Valor(prValor + prST),
                                Valor(wSemICMS ? 0 : prValor), Valor(wSemICMS ? 0 : prValor * 18 / 100),
                                prST > 0 ? Valor(prValor) : "0", Valor(prST), "0", "0", ""});
}

// The file of March 2024 of a company: cEntradas entries (two C170 and two C190 lines each, every
// third with complementary information, a process, a referenced document and an import operation,
// every second paid in two installments, one in four from a participant new in the file), and an
// exit after every fifth entry.
std::vector<std::string> Arquivo(const std::string& prCNPJ) {
  std::vector<std::string> l = {
      "|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
      "|0150|F9|FORNECEDOR NOVO NO ARQUIVO|1058|55666777000262||999|3550308||RUA N|9||CENTRO|",
      "|0190|UN|UNIDADE|",
      "|0200|P1|PRODUTO UM|||UN|00|22030000|||||",
      "|0200|P2|PRODUTO DOIS|||UN|00|22030000|||||",
      "|0990|8|",
      "|C001|0|"};
  const size_t wInicioC = l.size() - 1;
  for (int n = 1; n <= cEntradas; ++n) {
    const int v1 = 10000 + n * 137, v2 = 5000 + n * 71, d1 = n % 3 == 0 ? 200 : 0, d2 = n % 2 == 0 ? 100 : 0;
    const int wTotal = v1 + v2 - d1 - d2;
    const bool wPrazo = n % 2 == 0;
    l.push_back(C100("0", n % 4 == 0 ? "F9" : "F1", 100 + n, wPrazo ? "1" : "0", wTotal, d1 + d2, v1 + v2));
    if (n % 3 == 0) {
      l.push_back(teste::LinhaSpedTeste({"C110", "", "Informação da entrada " + std::to_string(n)}));
      l.push_back(teste::LinhaSpedTeste({"C111", std::to_string(900000 + n), "9"}));
      l.push_back(teste::LinhaSpedTeste({"C113", "0", "1", "F1", "55", "1", "", std::to_string(500 + n), "01022024",
                                         Chave(500 + n)}));
      l.push_back(teste::LinhaSpedTeste({"C120", "0", "DI-" + std::to_string(n), "1,10", "2,20", "DRAW-1"}));
    }
    if (wPrazo) {
      const int p1 = wTotal * 6 / 10;
      l.push_back(teste::LinhaSpedTeste({"C140", "0", "00", "DUPLICATAS", "DUP-" + std::to_string(n), "2", Valor(wTotal)}));
      l.push_back(teste::LinhaSpedTeste({"C141", "1", "10042024", Valor(p1)}));
      l.push_back(teste::LinhaSpedTeste({"C141", "2", "10052024", Valor(wTotal - p1)}));
    }
    l.push_back(C170(1, "P1", v1, d1, "1102"));
    l.push_back(C170(2, "P2", v2, d2, "1403"));
    l.push_back(C190("1102", v1 - d1));
    l.push_back(C190("1403", v2 - d2));
    if (n % 5 == 0) {
      const int s = 4000 + n * 10;
      l.push_back(C100("1", "F1", 800 + n, "0", s, 0, s));
      l.push_back(C170(1, "P1", s, 0, "5102"));
      l.push_back(C190("5102", s));
    }
  }
  l.push_back("|C990|" + std::to_string(l.size() - wInicioC + 1) + "|");
  l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
  return l;
}

// The file of March 2024 of a Minas Gerais company: entries whose lines bring the state's
// declaration rows (a CST 060 line: its DAPI row) and ST adjustments of an observation (C195/C197
// MG71010501: the MVA row of the entry's last line), one of each kind after the other.
std::vector<std::string> ArquivoMG(const std::string& prCNPJ) {
  std::vector<std::string> l = {
      "|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||MG|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
      "|0190|UN|UNIDADE|",
      "|0200|P1|PRODUTO UM|||UN|00|22030000|||||",
      "|0460|OB1|OBSERVACAO DO ARQUIVO|",
      "|0990|7|",
      "|C001|0|"};
  const size_t wInicioC = l.size() - 1;
  for (int n = 1; n <= 5; ++n) {
    const int v = 10000 + n * 113;
    l.push_back(C100("0", "F1", 300 + n, "0", v, 0, v));
    if (n % 2 == 1) {
      l.push_back(C170(1, "P1", v, 0, "1403", "060"));
      l.push_back(C190("1403", v, "060"));
    } else {
      l.push_back(C170(1, "P1", v, 0, "1102"));
      l.push_back(C190("1102", v));
      l.push_back(teste::LinhaSpedTeste({"C195", "OB1", "Substituição tributária"}));
      l.push_back(teste::LinhaSpedTeste({"C197", "MG71010501", "Ajuste", "", Valor(v / 2), "18,00", Valor(v / 20), "0"}));
    }
  }
  l.push_back("|C990|" + std::to_string(l.size() - wInicioC + 1) + "|");
  l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
  return l;
}

// The file of March 2024 of a São Paulo company: returns with ICMS-ST on their lines (1411, 1202:
// an entry's ST of a return is the line's own, not withheld on entry), so that each line with ST
// gets its withheld-tax row of the state.
std::vector<std::string> ArquivoST(const std::string& prCNPJ) {
  std::vector<std::string> l = {
      "|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
      "|0190|UN|UNIDADE|",
      "|0200|P1|PRODUTO UM|||UN|00|22030000|||||",
      "|0200|P2|PRODUTO DOIS|||UN|00|22030000|||||",
      "|0990|7|",
      "|C001|0|"};
  const size_t wInicioC = l.size() - 1;
  for (int n = 1; n <= 5; ++n) {
    const int v1 = 10000 + n * 91, v2 = 4000 + n * 37, s1 = 500 + n * 13, s2 = n % 2 == 0 ? 0 : 300 + n * 7;
    l.push_back(C100("0", "F1", 600 + n, "0", v1 + v2 + s1 + s2, 0, v1 + v2));
    l.push_back(C170(1, "P1", v1, 0, "1411", "010", s1));
    l.push_back(C170(2, "P2", v2, 0, "1202", "010", s2));
    l.push_back(C190("1411", v1, "010", s1));
    l.push_back(C190("1202", v2, "010", s2));
  }
  l.push_back("|C990|" + std::to_string(l.size() - wInicioC + 1) + "|");
  l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
  return l;
}

class ImportacaoSpedEntradasSessao : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedEntradasSessao() : TExecucaoSpedTeste("sped-entradas-sessao") {}

  // The importer of the run in progress and what its entries' manager held when the review opened.
  TImportacaoSpedMGR* FImportador = nullptr;
  int FEmMemoria = -1, FEncenadas = -1;
  // Documents split between the session and memory when the review opened: staged items or
  // product lines without their staged header, items in memory under a staged header.
  int FPartidos = -1;
  // The findings of the last attended or scheduler run.
  std::vector<std::string> FMensagens;

  void SetUp() override {
    teste::EmpresasSpedTeste(Con(), true);
    for (const TEmpresaEntradas& e : {cEmpresas[0], cEmpresas[2]}) {
      std::string c = e.FCNPJ;
      c = c.substr(0, 2) + "." + c.substr(2, 3) + "." + c.substr(5, 3) + "/" + c.substr(8, 4) + "-" + c.substr(12);
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP) VALUES (" + std::to_string(e.FCodigo) +
          ", 'Empresa " + std::to_string(e.FCodigo) + "', 3550308, 26, '" + c + "')");
    }
    teste::FornecedorSpedTeste(Con());
    teste::NaturezasSpedTeste(Con(), {1102000, 1403000, 5102000});
  }

  void AntesDaRevisao() override { Observa(); }
  void Observa() {
    if (!FImportador || !FImportador->FLancamentoEntradaDAO) return;
    TLancamentoEntradaMGR* H = FImportador->FLancamentoEntradaDAO;
    FEmMemoria = H->RecordCount();
    FEncenadas = H->GetHugeFileForTpIntegracao() && H->GetSessaoImp() > 0
                     ? Con().ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVENT_TEMP WHERE BDSESSAO = " +
                                      std::to_string(H->GetSessaoImp()))
                           .AsInteger()
                     : 0;
    FPartidos = 0;
    if (FEncenadas <= 0) return;
    const std::string S = std::to_string(H->GetSessaoImp());
    for (const char* t : {"TMP_OKA_EMP_TMOVENTITENS_TEMP", "TMP_OKA_EMP_TMOVPROENT_TEMP"})
      FPartidos += Con().ValorSQL(std::string("SELECT COUNT(*) FROM ") + t + " I WHERE I.BDSESSAO = " + S +
                                  " AND NOT EXISTS (SELECT 1 FROM TMP_OKA_EMP_TMOVENT_TEMP H WHERE H.BDSESSAO = I.BDSESSAO "
                                  "AND H.BDCODEMP = I.BDCODEMP AND H.BDCHAVE = I.BDCHAVE)")
                       .AsInteger();
    TDAOFactory* I = FImportador->FLancamentoItemEntradaDAO;
    if (!I) return;
    for (I->First(); !I->Eof(); I->Next())
      FPartidos += Con().ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVENT_TEMP WHERE BDSESSAO = " + S +
                                  " AND BDCHAVE = " + std::to_string(TDAOFactory::CampoInteiro(I, "BDCHAVE")))
                       .AsInteger();
  }

  // A run of the file into a company, of one of three kinds (the attended run checks the keys
  // first; the scheduler's review confirms without a screen), with the entries' packet prPacote
  // (0: kept in memory).
  void Executa(TTipoExecucao prTipo, int prEmpresa, const std::string& prArquivo, int prPacote) {
    FRetidas.clear();
    FImportador = nullptr;
    FEmMemoria = FEncenadas = FPartidos = -1;
    auto wPrepara = [&](TImportacaoSpedMGR& prI) {
      prI.SetPacoteEntradas(prPacote);
      FImportador = &prI;
    };
    if (prTipo == teComando) {
      TImportacaoSpedSemTela w(prEmpresa, prArquivo);
      w.SetAntesDeLer(wPrepara);
      FRetidas = teste::ExecutaSpedDesassistida(w).FRetidas;
      FRevisao.Registra();
      FImportador = nullptr;
      return;
    }
    std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> wCaixas;
    auto w = teste::ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                        prArquivo, wCaixas);
    wPrepara(*w);
    if (prTipo == teAssistida) {
      teste::ExecutaSpedAssistida(*w);
    } else {
      // The scheduler's steps: its key check and run (ExecutaImportacaoKVT), a look at the entries,
      // then its review without a screen.
      w->SetSpedTrovoTipoMov("Ambos");
      w->setTipoImportacaoAutomatica(tiaTrovo);
      w->ExecutaVerificandoChaves();
      Observa();
      std::unique_ptr<TUtilImportacao_Padrao_Treeview> u(w->GetUtilImportacao());
      u->SetCodEmp(prEmpresa);
      u->SetInconsistencias(w->GetInconsistenciasKVT());
      u->SetSemTela(true);
      EXPECT_TRUE(u->ExecutaImportacao());
      for (const auto& r : u->GetLinhasRetidas()) FRetidas.push_back(r);
    }
    FMensagens = teste::MensagensSpedTeste(*w);
    FImportador = nullptr;
    w.reset();
  }

  // Every stored row of a company's entries and their children, each named by its document number
  // (never by the company or the key, which differ between runs), in a fixed order.
  std::vector<std::string> Guardados(int prEmp) {
    const std::string e = std::to_string(prEmp);
    const std::string wDe = " T JOIN OKA_EMP_TMOVENT H ON H.BDCODEMP = T.BDCODEMP AND H.BDCHAVE = T.BDCHAVE WHERE "
                            "T.BDCODEMP = " + e;
    std::vector<std::string> r;
    auto wJunta = [&r](std::vector<std::string> l) { r.insert(r.end(), l.begin(), l.end()); };
    wJunta(Linhas("SELECT 'ENT', H.BDNUMDOCINI, P.BDCGCTER, H.BDCODSITNF, H.BDCONDPGTO, H.BDESPECIE, H.BDSERIE, "
                  "H.BDMODELO, H.BDCHAVENFE, CAST(H.BDDATAEMISSAO AS VARCHAR(10)), CAST(H.BDDATAENTRADAENT AS VARCHAR(10)), "
                  "H.BDREFLAN, CAST(H.BDVALORNOTA AS NUMERIC(18,2)), CAST(H.BDDESCONTONOTA AS NUMERIC(18,2)) FROM "
                  "OKA_EMP_TMOVENT H LEFT JOIN TTERCEIRO P ON P.BDCODTER = H.BDCODTER WHERE H.BDCODEMP = " + e +
                  " ORDER BY 2"));
    wJunta(Linhas("SELECT 'ITEM', H.BDNUMDOCINI, T.BDORDEM, T.BDCODNAT, CAST(T.BDVLRCONTAB AS NUMERIC(18,2)), "
                  "CAST(T.BDBASEICMS AS NUMERIC(18,2)), CAST(T.BDVLRICMS AS NUMERIC(18,2)), CAST(T.BDDESCONTO AS "
                  "NUMERIC(18,2)) FROM OKA_EMP_TMOVENTITENS" + wDe + " ORDER BY 2, 3"));
    wJunta(Linhas("SELECT 'PRO', H.BDNUMDOCINI, T.BDORDEM, T.BDORDEMPRO, P.BDCODSAIDA, CAST(T.BDVLRITEM AS NUMERIC(18,2)), "
                  "CAST(T.BDBCICMS AS NUMERIC(18,2)), CAST(T.BDVLRICMS AS NUMERIC(18,2)) FROM OKA_EMP_TMOVPROENT T JOIN "
                  "OKA_EMP_TMOVENT H ON H.BDCODEMP = T.BDCODEMP AND H.BDCHAVE = T.BDCHAVE LEFT JOIN TCADPRO_VINC P ON "
                  "P.BDCODEMP = T.BDCODEMP AND P.BDCODPROD = T.BDCODPROD WHERE T.BDCODEMP = " + e + " ORDER BY 2, 3, 4"));
    wJunta(Linhas("SELECT 'C190', H.BDNUMDOCINI, T.BDORDEM, T.BDCODIGO, T.BDCODNAT, CAST(T.BDVLROPER AS NUMERIC(18,2)), "
                  "CAST(T.BDVLRICMS AS NUMERIC(18,2)) FROM OKA_EMP_TC190ENT" + wDe + " ORDER BY 2, 3, 4"));
    wJunta(Linhas("SELECT 'C100', H.BDNUMDOCINI, COUNT(*) FROM OKA_EMP_TC100ENT" + wDe + " GROUP BY 2 ORDER BY 2"));
    wJunta(Linhas("SELECT 'C110', H.BDNUMDOCINI, T.BDORDEMIC, T.BDDESCCOMPIC FROM OKA_EMP_TMOVENTINFCOM" + wDe +
                  " ORDER BY 2, 3"));
    wJunta(Linhas("SELECT 'C111', H.BDNUMDOCINI, T.BDORDEMIC, T.BDORDEMPROREF, COUNT(*) FROM OKA_EMP_TMOVENTPROREF" + wDe +
                  " GROUP BY 2, 3, 4 ORDER BY 2, 3, 4"));
    wJunta(Linhas("SELECT 'C113', H.BDNUMDOCINI, T.BDORDEMIC, T.BDORDEMDOCFREF, COUNT(*) FROM OKA_EMP_TMOVENTDOCFREF" +
                  wDe + " GROUP BY 2, 3, 4 ORDER BY 2, 3, 4"));
    wJunta(Linhas("SELECT 'C120', H.BDNUMDOCINI, T.BDORDEMOPIMP, COUNT(*) FROM OKA_EMP_TMOVENTOPIMP" + wDe +
                  " GROUP BY 2, 3 ORDER BY 2, 3"));
    wJunta(Linhas("SELECT 'PAR', H.BDNUMDOCINI, T.BDORDEMPAR, T.BDDUPLICATAPAR, CAST(T.BDDATAVENCTOPAR AS VARCHAR(10)), "
                  "CAST(T.BDVALORPAR AS NUMERIC(18,2)) FROM OKA_EMP_TMOVENTPAR" + wDe + " ORDER BY 2, 3"));
    wJunta(Linhas("SELECT 'DAPI', H.BDNUMDOCINI, T.BDORDEM, T.BDTIPOISEOUT, T.BDORDEMST, T.BDCODTIPODAPI, "
                  "CAST(T.BDVALOR AS NUMERIC(18,2)) FROM OKA_EMP_TMOVENTSTDAPI" + wDe + " ORDER BY 2, 3, 4, 5"));
    wJunta(Linhas("SELECT 'MVA', H.BDNUMDOCINI, T.BDORDEM, T.BDORDEMMVA, T.BDREGESP, CAST(T.BDBCRETENCAO AS "
                  "NUMERIC(18,2)), CAST(T.BDVLRIMPRET AS NUMERIC(18,2)) FROM OKA_EMP_TMOVENTMVA" + wDe + " ORDER BY 2, 3, 4"));
    wJunta(Linhas("SELECT 'ITEMST', H.BDNUMDOCINI, T.BDORDEM, CAST(COALESCE(T.BDBASEST, 0) AS NUMERIC(18,2)), "
                  "CAST(COALESCE(T.BDVALNTRIBST, 0) AS NUMERIC(18,2)) FROM OKA_EMP_TMOVENTITENS" + wDe + " ORDER BY 2, 3"));
    wJunta(Linhas("SELECT 'C197', H.BDNUMDOCINI, COUNT(*) FROM OKA_EMP_TC197ENT" + wDe + " GROUP BY 2 ORDER BY 2"));
    wJunta(Linhas("SELECT 'RETSP', H.BDNUMDOCINI, T.BDORDEM, CAST(T.BDIMPSUBSTITUTO AS NUMERIC(18,2)), "
                  "CAST(T.BDIMPSUBSTITUIDO AS NUMERIC(18,2)) FROM OKA_EMP_TMOVENTIMPRETSP" + wDe + " ORDER BY 2, 3"));
    wJunta(Linhas("SELECT 'SAI', BDNUMDOCINI, CAST(BDVALORNOTA AS NUMERIC(18,2)) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = " +
                  e + " ORDER BY 2"));
    return r;
  }
  int Conta(const std::string& prSQL) { return Con().ValorSQL(prSQL).AsInteger(); }
  // Rows of the entries' session tables that stayed behind, whatever the session.
  int Encenados() {
    int n = 0;
    for (const char* t : {"TMP_OKA_EMP_TMOVENT_TEMP", "TMP_OKA_EMP_TMOVENTITENS_TEMP", "TMP_OKA_EMP_TMOVPROENT_TEMP",
                          "TMP_OKA_EMP_TMOVENTPAR_TEMP", "TMP_OKA_EMP_TC190ENT_TEMP", "TMP_OKA_EMP_TC100ENT_TEMP",
                          "TMP_OKA_EMP_TMOVENTINFCOM_TEMP", "TMP_OKA_EMP_TMOVENTPROREF_TEMP",
                          "TMP_OKA_EMP_TMOVENTDOCFREF_TEMP", "TMP_OKA_EMP_TMOVENTOPIMP_TEMP",
                          "TMP_OKA_EMP_TMOVENTSTDAPI_TEMP", "TMP_OKA_EMP_TMOVENTMVA_TEMP", "TMP_OKA_EMP_TMOVENTQ48_TEMP",
                          "TMP_OKA_EMP_TENTIMPRETSP_TEMP"})
      n += Conta(std::string("SELECT COUNT(*) FROM ") + t);
    return n;
  }
  // The file run into company 1 with every entry kept in memory gives the rows; then the attended,
  // command and scheduler runs with the entries staged in packets of cPacote, each into its own
  // company and twice: the same rows, nothing held back or staged, at most one packet in memory
  // when the review opens (where the test looks), ledger and orphan checks after each.
  void ComparaComMemoria() {
    Executa(teAssistida, cMemoria.FCodigo, Grava(Arquivo(cMemoria.FCNPJ)), 0);
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    EXPECT_EQ(FEncenadas, 0);
    EXPECT_EQ(FEmMemoria, cEntradas);
    const std::vector<std::string> wEsperados = Guardados(cMemoria.FCodigo);
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1"), cEntradas);
    // The participant new in the file names three entries (4, 8, 12).
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT H JOIN TTERCEIRO T ON T.BDCODTER = H.BDCODTER WHERE "
                    "T.BDCGCTER = '55.666.777/0002-62' AND H.BDCODEMP = 1"),
              cEntradas / 4);
    teste::ConfereLivrosSped(Con());
    for (const TTipoExecucao wTipo : {teAssistida, teComando, teAgendador}) {
      const TEmpresaEntradas& e = cEmpresas[wTipo];
      const std::string wArq = Grava(Arquivo(e.FCNPJ));
      for (int wRun = 1; wRun <= 2; ++wRun) {
        SCOPED_TRACE(std::string(cNomesExecucao[wTipo]) + ", company " + std::to_string(e.FCodigo) + ", run " +
                     std::to_string(wRun));
        Executa(wTipo, e.FCodigo, wArq, cPacote);
        EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
        // The command's run confirms through its own review, where the test does not look.
        if (wRun == 1 && wTipo != teComando) {
          // The entries went to the session between documents: the manager holds the last packet only.
          EXPECT_GE(FEncenadas, cEntradas - cPacote);
          EXPECT_LE(FEmMemoria, cPacote);
          EXPECT_GE(FEmMemoria + FEncenadas, cEntradas);
          EXPECT_EQ(FPartidos, 0);
        }
        const auto wGuardados = Guardados(e.FCodigo);
        EXPECT_EQ(wGuardados, wEsperados) << Diferencas(wEsperados, wGuardados);
        EXPECT_EQ(Encenados(), 0);
        teste::ConfereLivrosSped(Con());
      }
    }
    EXPECT_EQ(Guardados(cMemoria.FCodigo), wEsperados);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TTERCEIRO WHERE BDCGCTER = '55.666.777/0002-62'"), 1);
  }

  // The company's on-line plan 1 (entries posted) and the accounts of the value of each nature of
  // the entries (purchases against suppliers).
  void ComPlanoDeContas(int prEmp) {
    const std::string k = std::to_string(prEmp);
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI, BDCODPLANOONLINE) "
        "VALUES (" + k + ", 202401, 'TRUE', 'TRUE', 1)");
    SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) VALUES (" + k + ", 202401, 3, 4)");
  }
  void PlanoDeContas() {
    SQL("INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTIPI, BDTIPOINTPIS, "
        "BDTIPOINTCOFINS) VALUES (1, 0, 0, 0, 0)");
    int wChave = 0;
    for (int n : {1102000, 1403000}) {
      SQL("UPDATE OKA_BASE_TNATOP SET BDCONTABILIZA = 'TRUE' WHERE BDCODNAT = " + std::to_string(n));
      SQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
          "BDCLASSIFBUSCA) VALUES (" + std::to_string(++wChave) + ", 1, 'NATVLAN(" + std::to_string(n) + ")', " +
          (n == 1102000 ? "1140, 2110" : "1150, 2110") + ", '05.001.000000002.A00000111')");
    }
    for (int e : {cMemoria.FCodigo, cEmpresas[0].FCodigo, cEmpresas[1].FCodigo, cEmpresas[2].FCodigo})
      ComPlanoDeContas(e);
  }
  // Every posting of a company's entries, named by the entry's document (never by a key): the
  // document, its link's formula, debit, credit, value, date, and how many postings its transaction
  // holds; sorted.
  std::vector<std::string> Lancamentos(int prEmp) {
    auto w = Linhas(
        "SELECT COALESCE('ENT ' || H.BDNUMDOCINI || ' ' || T.BDORDEM || ' ' || T.BDFORMULA, 'sem vínculo'), "
        "COALESCE(L.BDDEBITO, 0), COALESCE(L.BDCREDITO, 0), CAST(L.BDVALOR AS NUMERIC(18,2)), CAST(L.BDDATA AS "
        "VARCHAR(10)), (SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN X WHERE X.BDCODEMP = L.BDCODEMP AND X.BDTRANSACAO = "
        "L.BDTRANSACAO) FROM QNAB_EMPRESAS_TLAN L LEFT JOIN TOL_OKA_EMP_TMOVENT T ON T.BDCODEMP = L.BDCODEMP AND "
        "T.BDCHAVE = L.BDCHAVE LEFT JOIN OKA_EMP_TMOVENT H ON H.BDCODEMP = T.BDCODEMP AND H.BDCHAVE = T.BDCHAVEENT "
        "WHERE L.BDCODEMP = " + std::to_string(prEmp));
    std::sort(w.begin(), w.end());
    return w;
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

// The file run with every entry kept in memory gives the rows; the three kinds of run with the
// entries staged in packets of a few documents, each into its own company and twice, give the same
// rows, nothing held back or left staged, at most one packet of entries in memory when the review
// opens; the first company's rows stay as they were.
TEST_F(ImportacaoSpedEntradasSessao, ManyEntriesStagedInPacketsAreStoredAsInMemoryByEveryRunAndOnceOnASecondRun) {
  ComparaComMemoria();
  ASSERT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPAR WHERE BDCODEMP = 1"), cEntradas);
  ASSERT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTINFCOM WHERE BDCODEMP = 1"), cEntradas / 3);
}

// With the company's on-line plan, the entries kept in memory and confirmed without a screen post
// what the staged entries post through their session's accounting: every run, each into its own
// company, twice (a second run posts nothing again), with the ledger and orphan checks after each.
TEST_F(ImportacaoSpedEntradasSessao, EntriesKeptInMemoryPostWhatTheStagedEntriesPost) {
  const teste::TReferenciaMarcoSped wReferencia;
  PlanoDeContas();
  ComparaComMemoria();
  const auto wMemoria = Lancamentos(cMemoria.FCodigo);
  // The two natures of every entry paid at sight are posted (the plan's accounts are those of that
  // condition).
  const int wAVista = Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCONDPGTO = 0 AND BDCODEMP = " +
                            std::to_string(cMemoria.FCodigo));
  ASSERT_GT(wAVista, 0);
  for (const char* f : {"NATVLAN(1102000)", "NATVLAN(1403000)"})
    EXPECT_EQ(std::count_if(wMemoria.begin(), wMemoria.end(),
                            [f](const std::string& l) { return l.find(f) != std::string::npos; }),
              wAVista)
        << f << ::testing::PrintToString(wMemoria);
  for (const TEmpresaEntradas& e : cEmpresas) {
    const auto w = Lancamentos(e.FCodigo);
    EXPECT_EQ(w, wMemoria) << "company " << e.FCodigo << Diferencas(wMemoria, w);
  }
  // The file kept in memory again: every document is stored already, nothing is posted twice.
  Executa(teAssistida, cMemoria.FCodigo, Grava(Arquivo(cMemoria.FCNPJ)), 0);
  EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  EXPECT_EQ(Lancamentos(cMemoria.FCodigo), wMemoria);
  teste::ConfereLivrosSped(Con());
}

// With the company's automatic installments, every entry of the file gets the plan's two
// installments by every run, staged or not (the staged entries but the last packet's got none: the
// generation went over the entries held in memory only).
TEST_F(ImportacaoSpedEntradasSessao, AutomaticInstallmentsOfStagedEntriesAreThoseOfTheEntriesKeptInMemory) {
  SQL("UPDATE TEMPRESAS SET BDLANCAPARCELAAUTO = 'TRUE', BDCODIGOPLA = 3");
  SQL("INSERT INTO TPLANO_PAGAMENTO (BDCODIGOPLA, BDDESCRICAOPLA, BDQTDPARCELAS, BDNUMDIAS) VALUES (3, '2x', 2, 30)");
  ComparaComMemoria();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPAR WHERE BDCODEMP = 1"), 2 * cEntradas);
}

// A Minas Gerais company: the DAPI row of a CST 060 line and the MVA row an observation's ST
// adjustment puts on the entry's last line, written lazily by the item writer, are staged with
// their entry (they were written under its staged key into the stored tables, or held in memory
// and the confirmation refused); the company has no on-line plan and its staged entries are
// stored without a finding, as those kept in memory: the staged run, in packets of one entry and twice, stores the rows
// of the run kept in memory, in another company; nothing held or left staged.
TEST_F(ImportacaoSpedEntradasSessao, MinasGeraisDeclarationAndMVARowsOfStagedEntriesAreThoseKeptInMemory) {
  SQL("INSERT INTO TUF (BDCODUF, BDSIGLAUF) SELECT 11, 'MG' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TUF "
      "WHERE BDCODUF = 11)");
  SQL("UPDATE TEMPRESAS SET BDCODUF = 11 WHERE BDCODEMP IN (1, 2)");
  Executa(teAssistida, cMemoria.FCodigo, Grava(ArquivoMG(cMemoria.FCNPJ)), 0);
  EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  EXPECT_EQ(FEncenadas, 0);
  const std::vector<std::string> wEsperados = Guardados(cMemoria.FCodigo);
  ASSERT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTSTDAPI WHERE BDCODEMP = 1"), 3);
  ASSERT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTMVA WHERE BDCODEMP = 1"), 2);
  teste::ConfereLivrosSped(Con());
  const TEmpresaEntradas& e = cEmpresas[0];
  const std::string wArq = Grava(ArquivoMG(e.FCNPJ));
  for (int wRun = 1; wRun <= 2; ++wRun) {
    SCOPED_TRACE("run " + std::to_string(wRun));
    Executa(teAssistida, e.FCodigo, wArq, 1);
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    // The company has no on-line plan: its staged entries get no pre-accounting and no finding.
    EXPECT_EQ(teste::ContaTextosSpedTeste(FMensagens, "Plano on-line"), 0) << ::testing::PrintToString(FMensagens);
    if (wRun == 1) { EXPECT_GE(FEncenadas, 4); }
    const auto wGuardados = Guardados(e.FCodigo);
    EXPECT_EQ(wGuardados, wEsperados) << Diferencas(wEsperados, wGuardados);
    EXPECT_EQ(Encenados(), 0);
    teste::ConfereLivrosSped(Con());
  }
  EXPECT_EQ(Guardados(cMemoria.FCodigo), wEsperados);
}


// A São Paulo company's entries with ICMS-ST: the state's withheld-tax row of each line, written
// by the item writer under the staged line, is staged with its entry (it was held in memory and
// the confirmation of the staged entries refused the whole run): the staged run, in packets of one
// entry and twice, stores the rows of the run kept in memory, in another company; nothing held or
// left staged.
TEST_F(ImportacaoSpedEntradasSessao, SaoPauloWithheldTaxRowsOfStagedEntriesAreThoseKeptInMemory) {
  teste::NaturezasSpedTeste(Con(), {1411000, 1202000});
  SQL("UPDATE OKA_BASE_TNATOP SET BDSUBSTRIBNAT = 'TRUE' WHERE BDCODNAT IN (1411000, 1202000)");
  Executa(teAssistida, cMemoria.FCodigo, Grava(ArquivoST(cMemoria.FCNPJ)), 0);
  EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  EXPECT_EQ(FEncenadas, 0);
  const std::vector<std::string> wEsperados = Guardados(cMemoria.FCodigo);
  ASSERT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTIMPRETSP WHERE BDCODEMP = 1"), 8);
  teste::ConfereLivrosSped(Con());
  for (const TEmpresaEntradas& e : {cEmpresas[0], cEmpresas[2]}) {
    const std::string wArq = Grava(ArquivoST(e.FCNPJ));
    for (int wRun = 1; wRun <= 2; ++wRun) {
      SCOPED_TRACE("company " + std::to_string(e.FCodigo) + ", run " + std::to_string(wRun));
      Executa(e.FCodigo == cEmpresas[0].FCodigo ? teAssistida : teComando, e.FCodigo, wArq, 1);
      EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
      EXPECT_EQ(teste::ContaTextosSpedTeste(FMensagens, "sessão"), 0) << ::testing::PrintToString(FMensagens);
      const auto wGuardados = Guardados(e.FCodigo);
      EXPECT_EQ(wGuardados, wEsperados) << Diferencas(wEsperados, wGuardados);
      EXPECT_EQ(Encenados(), 0);
      teste::ConfereLivrosSped(Con());
    }
  }
  EXPECT_EQ(Guardados(cMemoria.FCodigo), wEsperados);
}

// The entries' day (6 March) locked for every company: held in memory (company 1) or staged in
// packets by each kind of run (companies 2, 4 and 5), no entry nor any row of one is stored, twice,
// and the review tells them (each entry held in memory by its own line, the lock its reason; the
// staged ones by their count). Once the lock is lifted, the same file stores the rows of the entries
// kept in memory by either path.
TEST_F(ImportacaoSpedEntradasSessao, EntriesOfALockedDayAreLeftOutWithAllTheirRowsByEveryRun) {
  const int wEmpresas[] = {cMemoria.FCodigo, cEmpresas[0].FCodigo, cEmpresas[1].FCodigo, cEmpresas[2].FCodigo};
  int wCodigo = 0;
  for (int e : wEmpresas)
    SQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) VALUES (" +
        std::to_string(++wCodigo) + ", " + std::to_string(e) + ", 3, '2024-03-06', '2024-03-06')");
  // The file's two exits (issued on 5 March) are stored, once.
  const std::vector<std::string> wNada = {"SAI|805|40,5", "SAI|810|41"};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    SCOPED_TRACE("in memory, run " + std::to_string(wRun));
    Executa(teAssistida, cMemoria.FCodigo, Grava(Arquivo(cMemoria.FCNPJ)), 0);
    EXPECT_EQ(Guardados(cMemoria.FCodigo), wNada);
    EXPECT_EQ(FRetidas.size(), static_cast<size_t>(cEntradas)) << ::testing::PrintToString(FRetidas);
    for (const std::string& l : FRetidas)
      EXPECT_NE(l.find("não importado: Lançamentos de entrada - chave '"), std::string::npos) << l;
    teste::ConfereLivrosSped(Con());
  }
  for (const TTipoExecucao wTipo : {teAssistida, teComando, teAgendador}) {
    const TEmpresaEntradas& e = cEmpresas[wTipo];
    const std::string wArq = Grava(Arquivo(e.FCNPJ));
    for (int wRun = 1; wRun <= 2; ++wRun) {
      SCOPED_TRACE(std::string(cNomesExecucao[wTipo]) + ", company " + std::to_string(e.FCodigo) + ", run " +
                   std::to_string(wRun));
      Executa(wTipo, e.FCodigo, wArq, cPacote);
      EXPECT_EQ(Guardados(e.FCodigo), wNada);
      EXPECT_EQ(FRetidas, std::vector<std::string>{"Lançamentos de entrada: " + std::to_string(cEntradas) +
                                                   " documento(s) inconsistente(s) mantido(s) na importação."});
      teste::ConfereLivrosSped(Con());
    }
  }
  SQL("DELETE FROM TBLOQUEIO_LANCAMENTO");
  Executa(teAssistida, cMemoria.FCodigo, Grava(Arquivo(cMemoria.FCNPJ)), 0);
  EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  const auto wEsperados = Guardados(cMemoria.FCodigo);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1"), cEntradas);
  Executa(teAssistida, cEmpresas[0].FCodigo, Grava(Arquivo(cEmpresas[0].FCNPJ)), cPacote);
  EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  const auto wGuardados = Guardados(cEmpresas[0].FCodigo);
  EXPECT_EQ(wGuardados, wEsperados) << Diferencas(wEsperados, wGuardados);
  teste::ConfereLivrosSped(Con());
}

// The file's days (its exits on 5 March, its entries on 6 March) locked for the staged companies:
// each kind of run, twice in one connection, stores nothing and tells what it held; the held
// documents stay staged until the next run, which discards them: the session tables hold one run's
// copies, never more (they added up with every run that brought the file again). Once the lock is
// lifted, the same file stores the rows the run in memory stores, once (a second run stores nothing
// again), and nothing stays staged.
TEST_F(ImportacaoSpedEntradasSessao, HeldDocumentsStayStagedUntilTheNextRunOnlyAndAreStoredOnceWhenFreed) {
  Executa(teAssistida, cMemoria.FCodigo, Grava(Arquivo(cMemoria.FCNPJ)), 0);
  const std::vector<std::string> wEsperados = Guardados(cMemoria.FCodigo);
  ASSERT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1"), cEntradas);
  int wCodigo = 0;
  for (const TEmpresaEntradas& e : cEmpresas)
    SQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) VALUES (" +
        std::to_string(++wCodigo) + ", " + std::to_string(e.FCodigo) + ", 3, '2024-03-05', '2024-03-06')");
  const std::vector<std::string> wNada;
  // What the first locked run left held in the session tables: every later locked run leaves the same.
  std::vector<std::string> wRetidosPrimeiro;
  for (const bool wBloqueado : {true, false}) {
    if (!wBloqueado) {
      SQL("DELETE FROM TBLOQUEIO_LANCAMENTO");
      EXPECT_FALSE(wRetidosPrimeiro.empty());
    }
    for (const TTipoExecucao wTipo : {teAssistida, teComando, teAgendador}) {
      const TEmpresaEntradas& e = cEmpresas[wTipo];
      const std::string wArq = Grava(Arquivo(e.FCNPJ));
      for (int wRun = 1; wRun <= 2; ++wRun) {
        SCOPED_TRACE(std::string(wBloqueado ? "locked" : "freed") + ", " + cNomesExecucao[wTipo] + ", company " +
                     std::to_string(e.FCodigo) + ", run " + std::to_string(wRun));
        Executa(wTipo, e.FCodigo, wArq, cPacote);
        const auto wGuardados = Guardados(e.FCodigo);
        if (wBloqueado) {
          EXPECT_EQ(wGuardados, wNada) << ::testing::PrintToString(wGuardados);
          EXPECT_NE(std::find(FRetidas.begin(), FRetidas.end(),
                              "Lançamentos de entrada: " + std::to_string(cEntradas) +
                                  " documento(s) inconsistente(s) mantido(s) na importação."),
                    FRetidas.end())
              << ::testing::PrintToString(FRetidas);
        } else {
          EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
          EXPECT_EQ(wGuardados, wEsperados) << Diferencas(wEsperados, wGuardados);
        }
        const auto wRestos = teste::RestosSessaoTeste(Con());
        if (wBloqueado && wRetidosPrimeiro.empty()) wRetidosPrimeiro = wRestos;
        EXPECT_EQ(wRestos, wBloqueado ? wRetidosPrimeiro : wNada);
        EXPECT_EQ(teste::SessoesRetidasDivergentesTeste(Con()), "");
        teste::ConfereLivrosSped(Con());
      }
    }
  }
  EXPECT_EQ(Guardados(cMemoria.FCodigo), wEsperados);
}

}  // namespace ImportacaoSpedEntradasSessaoTest_

namespace ImportacaoSpedEntradasSessaoTest_ {

// The review confirmed on its screen, by its user: the nodes and the company it is handed, the
// import's click; what the screen shows stays its own until it closes (no run without a screen).
void ConfirmaNaTela(const TPedidoTela& prPedido) {
  std::unique_ptr<TComponent> wUtil(TClassRegistry::CreateByName("TUtilImportacao_Sped_Treeview", prPedido.FSender));
  auto* u = dynamic_cast<TUtilImportacao_Padrao_Treeview*>(wUtil.get());
  ASSERT_NE(u, nullptr);
  std::vector<TDAOFactory*> wNodos;
  for (TComponent* c : prPedido.FListaDAO)
    if (auto* d = dynamic_cast<TDAOFactory*>(c)) wNodos.push_back(d);
  u->SetListaDAO(wNodos);
  for (const TObjetoTela& o : prPedido.FObjetos)
    if (o.FEhInteiro) {
      u->SetCodEmp(static_cast<int>(o.FInteiro));
      break;
    }
  EXPECT_TRUE(u->ExecutaImportacao());
  if (prPedido.FCallback) prPedido.FCallback();
}

// Attended runs of one connection confirmed on the review's screen, with the entries staged in
// packets and posted set-wise from their sessions by the company's on-line plan: a company twice
// (the second run finds its notes stored), then another company. Each run posts what the entries
// kept in memory post, and leaves nothing in the session tables, the posting's work rows (its
// pre-accounting headers and items and its history complements) included, so that nothing adds up
// run after run in the connection; ledger and orphan checks after each.
TEST_F(ImportacaoSpedEntradasSessao, RunsConfirmedOnTheScreenLeaveNoWorkRowOfTheirPostingBehind) {
  const teste::TReferenciaMarcoSped wReferencia;
  PlanoDeContas();
  Executa(teAssistida, cMemoria.FCodigo, Grava(Arquivo(cMemoria.FCNPJ)), 0);
  const auto wMemoria = Lancamentos(cMemoria.FCodigo);
  ASSERT_FALSE(wMemoria.empty());
  TPackagesUtil::RegistraTela(teste::cTelaRevisaoSped, ConfirmaNaTela);
  for (const TEmpresaEntradas& e : {cEmpresas[0], cEmpresas[0], cEmpresas[1]}) {
    SCOPED_TRACE("company " + std::to_string(e.FCodigo));
    Executa(teAssistida, e.FCodigo, Grava(Arquivo(e.FCNPJ)), cPacote);
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    const auto w = Lancamentos(e.FCodigo);
    EXPECT_EQ(w, wMemoria) << Diferencas(wMemoria, w);
    EXPECT_EQ(teste::RestosSessaoTeste(Con()), std::vector<std::string>{});
    teste::ConfereLivrosSped(Con());
  }
  FRevisao.Registra();
}

}  // namespace ImportacaoSpedEntradasSessaoTest_
