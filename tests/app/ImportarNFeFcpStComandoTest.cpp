// Notes whose lines carry FCP retained by ST (vFCPST, part of the note's vNF), beside lines with ST
// and no FCP, IPI and freight: by "escrita importar nfe" and by an EFD file ("escrita importar
// sped"), into companies of a state whose exempt/other split treats the FCP-ST apart (SP) and of two
// that do not (RJ, PR), entries and exits. The note's value is its vNF, its item lines add up to it
// and hold its FCP-ST, the exported C190 lines add up to the C100; a second run adds nothing; ledger
// and orphan checks after each run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/NFeTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/ConsultaTeste.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarNFeFcpStComandoTest_ {

using namespace teste::nfe;

// A company of the test: its code, state, CNPJ and city; prSped: it takes its notes by its EFD file.
struct TEmpresa {
  int Codigo;
  const char* UF;
  const char* CNPJ;
  const char* CMun;
  const char* XMun;
  bool Sped;
};

const std::vector<TEmpresa> cEmpresas = {
    {1, "SP", cEmpresa, "3550308", "São Paulo", false},      {2, "RJ", cOutra, "3304557", "Rio de Janeiro", false},
    {3, "PR", "11555888000145", "4106902", "Curitiba", false}, {4, "SP", "22333444000181", "3550308", "São Paulo", true},
    {5, "RJ", "33444555000181", "3304557", "Rio de Janeiro", true}, {6, "PR", "44555666000181", "4106902", "Curitiba", true},
};

// The notes of each company and side: a line with FCP-ST beside one of the same CFOP without it; ST
// without FCP; FCP-ST with IPI and freight beside a line of another CFOP without ST.
std::vector<std::vector<TLinhaNota>> Casos() {
  TLinhaNota a{"5401", 30000, 0, 0, 0, 0, 0, 5400};
  a.FCPST = 1200;
  TLinhaNota b{"5401", 10000, 0, 0, 0, 0, 0, 1800};
  TLinhaNota c{"5401", 20000, 0, 0, 0, 0, 0, 3600};
  TLinhaNota d{"5401", 30000, 1500, 0, 0, 0, 3000, 5400};
  d.FCPST = 1200;
  TLinhaNota e{"5102", 10000, 500, 0, 0, 0, 1000, 0};
  return {{a, b}, {c}, {d, e}};
}

// The note of case prCaso of company prEmp on side prSaida (the company's own exit, or its purchase
// of a supplier of its city).
TNota Nota(const TEmpresa& prEmp, bool prSaida, int prCaso) {
  TNota n;
  n.Numero = prEmp.Codigo * 100 + (prSaida ? 50 : 0) + prCaso + 1;
  n.Emit = prSaida ? prEmp.CNPJ : cFornecedor;
  n.Dest = prSaida ? cFornecedor : prEmp.CNPJ;
  n.CMunEmit = n.CMunDest = prEmp.CMun;
  n.XMunEmit = n.XMunDest = prEmp.XMun;
  n.UFEmit = n.UFDest = prEmp.UF;
  n.ModFrete = 0;
  n.Linhas = Casos()[prCaso];
  return n;
}

std::string Virgula(long long c) {
  std::string w = Dinheiro(c);
  w[w.find('.')] = ',';
  return w;
}

// The EFD lines of a note as the company's file tells it. A purchase: C100, a C170 per line (the
// entry CFOP), a C190 per CST and CFOP; its own exit: C100 and C190 only. A C191 with the FCP-ST of
// each C190 that has it; VL_OPR holds the FCP-ST as VL_DOC does.
std::vector<std::string> BlocoEfd(const TNota& n, bool prSaida) {
  long long wProd = 0, wFrete = 0, wIPI = 0, wST = 0, wBCST = 0, wICMS = 0;
  std::vector<std::string> wC170;
  std::map<std::string, std::vector<long long>> wC190;  // CST|CFOP → operation, base, ICMS, ST base, ST, IPI, FCP-ST
  int i = 0;
  for (const auto& l : n.Linhas) {
    ++i;
    const long long c = l.Prod * 18 / 100, wBaseST = l.ST ? l.Prod * 2 : 0;
    wProd += l.Prod, wFrete += l.Frete, wIPI += l.IPI, wST += l.ST, wBCST += wBaseST, wICMS += c;
    const std::string wCST = l.ST ? "010" : "000";
    const std::string wCFOP = prSaida ? std::string(l.CFOP) : "1" + std::string(l.CFOP).substr(1);
    wC170.push_back("|C170|" + std::to_string(i) + "|P" + std::to_string(i) + "|Produto " + std::to_string(i) +
                    "|1|UN|" + Virgula(l.Prod) + "|0|0|" + wCST + "|" + wCFOP + "||" + Virgula(l.Prod) + "|18,00|" +
                    Virgula(c) + "|" + Virgula(wBaseST) + "|" + (l.ST ? "18,00" : "0") + "|" + Virgula(l.ST) + "|0|" +
                    (l.IPI ? "00" : "") + "|" + (l.IPI ? "999" : "") + "|" + Virgula(l.IPI ? l.Prod : 0) + "|" +
                    (l.IPI ? "10,00" : "0") + "|" + Virgula(l.IPI) + "|50|0|0|0|0|0|50|0|0|0|0|0||0|");
    auto& g = wC190[wCST + "|" + wCFOP];
    if (g.empty()) g.assign(7, 0);
    g[0] += l.Valor(), g[1] += l.Prod, g[2] += c, g[3] += wBaseST, g[4] += l.ST, g[5] += l.IPI, g[6] += l.FCPST;
  }
  std::vector<std::string> w = {"|C100|" + std::string(prSaida ? "1|0|C1" : "0|1|F1") + "|55|00|1|" +
                                std::to_string(n.Numero) + "|" + ChaveAcesso(n.Emit, n.Numero) + "|05032024|" +
                                (prSaida ? "05032024" : "06032024") + "|" + Virgula(ValorNota(n)) + "|0|0|0|" +
                                Virgula(wProd) + "|0|" + Virgula(wFrete) + "|0|0|" + Virgula(wProd) + "|" +
                                Virgula(wICMS) + "|" + Virgula(wBCST) + "|" + Virgula(wST) + "|" + Virgula(wIPI) +
                                "|0|0|0|0|"};
  if (!prSaida) w.insert(w.end(), wC170.begin(), wC170.end());
  for (const auto& [k, g] : wC190) {
    w.push_back("|C190|" + k + "|18,00|" + Virgula(g[0]) + "|" + Virgula(g[1]) + "|" + Virgula(g[2]) + "|" +
                Virgula(g[3]) + "|" + Virgula(g[4]) + "|0|" + Virgula(g[5]) + "||");
    if (g[6]) w.push_back("|C191|0|" + Virgula(g[6]) + "|0|");
  }
  return w;
}

class ImportarNFeFcpStComando : public teste::TComandoTeste {
protected:

  std::vector<std::string> Linhas(const std::string& prSQL) {
    return teste::LinhasTextoColunas(FBanco.Conexao(), prSQL);
  }
  // The natures of the notes with their names, as the office keeps them (the file's 0400 names them).
  void InstalaNaturezas() {
    for (const char* n : {"1102000", "1401000", "5102000", "5401000"})
      FBanco.Conexao().ExecSQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT, BDCLASSIFICACAO) "
                                           "VALUES (") + n + ", 'Natureza " + std::string(n).substr(0, 4) + "', '" +
                               std::string(n).substr(0, 4) + "') MATCHING (BDCODNAT)");
  }
  static std::string Texto(const std::string& prExpr) {
    return "cast(cast(coalesce(" + prExpr + ", 0) as numeric(18, 2)) as varchar(24))";
  }
  // Per stored note of the company on the side: number, note value, its item lines' accounting
  // values and (prFCP) FCP-ST summed.
  std::vector<std::string> Notas(int prEmp, bool prSaida, bool prFCP) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return Linhas("select h.BDNUMDOCINI, " + Texto("h.BDVALORNOTA") + ", " +
                  Texto("(select sum(i.BDVLRCONTAB) from OKA_EMP_TMOV" + s +
                        "ITENS i where i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE)") +
                  (prFCP ? ", " + Texto("(select sum(i.BDFCPRETIDO) from OKA_EMP_TMOV" + s +
                                        "ITENS i where i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE)")
                         : std::string()) +
                  " from OKA_EMP_TMOV" + s + " h where h.BDCODEMP = " + std::to_string(prEmp) + " order by 1");
  }
  // Per item line of the company on the side: number, CFOP, accounting value, ICMS base, ST, FCP-ST
  // and the exempt plus other amounts.
  std::vector<std::string> Itens(int prEmp, bool prSaida) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return Linhas("select h.BDNUMDOCINI, i.BDCODNAT / 1000, " + Texto("i.BDVLRCONTAB") + ", " + Texto("i.BDBASEICMS") +
                  ", " + Texto("i.BDVLRST") + ", " + Texto("i.BDFCPRETIDO") + ", " +
                  Texto("coalesce(i.BDISENTASICMS, 0) + coalesce(i.BDOUTRASICMS, 0)") + ", " + Texto("i.BDOUTROSIMP") +
                  " from OKA_EMP_TMOV" + s + "ITENS i join OKA_EMP_TMOV" + s +
                  " h on h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE where i.BDCODEMP = " +
                  std::to_string(prEmp) + " order by 1, 2");
  }
};

TEST_F(ImportarNFeFcpStComando, TheNoteValueIsItsVNFAndItsItemLinesAddUpToItWithTheirFCPRetainedBySt) {
  std::string s;
  for (const auto& e : cEmpresas) {
    ASSERT_EQ(Escrita("empresa criar --codigo " + std::to_string(e.Codigo) + " --nome Empresa" +
                          std::to_string(e.Codigo) + " --cnpj " + e.CNPJ + " --uf " + e.UF + " --municipio " + e.CMun,
                      s),
              0)
        << s;
    // Companies that add the freight to the accounting value and keep their IPI (the command line
    // registers companies without either setting).
    FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDSOMFREVLRCONTAB = 'TRUE', BDCODCONFIPI = 1 WHERE BDCODEMP = " +
                             std::to_string(e.Codigo));
  }
  const auto cCasos = Casos();
  // What each company's rows must be: per note of each side, its vNF as note value and as its item
  // lines' sum, and its FCP-ST on the item lines.
  std::map<int, std::vector<std::string>> wEsperado[2];
  for (const auto& e : cEmpresas) {
    std::vector<std::string> wSped;
    if (e.Sped) {
      wSped = {"|0000|017|0|01032024|31032024|EMPRESA" + std::to_string(e.Codigo) + "|" + e.CNPJ + "||" + e.UF +
                   "|123|" + e.CMun + "||A|1|",
               "|0001|0|",
               "|0150|F1|FORNECEDOR DE TESTE|1058|" + std::string(cFornecedor) + "|||" + e.CMun +
                   "||RUA DAS FLORES|100||CENTRO|",
               "|0150|C1|CLIENTE DE TESTE|1058|" + std::string(cFornecedor) + "|||" + e.CMun +
                   "||RUA DAS FLORES|100||CENTRO|",
               "|0190|UN|UNIDADE|",
               "|0200|P1|Produto 1|||UN|00|22021000||22|||",
               "|0200|P2|Produto 2|||UN|00|22021000||22|||",
               "|0990|8|",
               "|C001|0|"};
    }
    for (const bool wSaida : {false, true})
      for (int c = 0; c < static_cast<int>(cCasos.size()); ++c) {
        const TNota n = Nota(e, wSaida, c);
        long long wFCP = 0;
        for (const auto& l : n.Linhas) wFCP += l.FCPST;
        const std::string v = Dinheiro(ValorNota(n));
        // (an EFD file tells the FCP-ST of a C190 only, in its C191: its item lines get none)
        wEsperado[wSaida][e.Codigo].push_back(std::to_string(n.Numero) + "|" + v + "|" + v +
                                              (e.Sped ? std::string() : "|" + Dinheiro(wFCP)));
        if (e.Sped) {
          const auto b = BlocoEfd(n, wSaida);
          wSped.insert(wSped.end(), b.begin(), b.end());
        } else {
          Grava(FPasta / ("empresa" + std::to_string(e.Codigo)) / ("nfe-" + std::to_string(n.Numero) + ".xml"),
                TextoNota(n));
        }
      }
    if (e.Sped) {
      wSped.push_back("|C990|" + std::to_string(wSped.size() - 8 + 1) + "|");
      wSped.push_back("|9999|" + std::to_string(wSped.size() + 1) + "|");
      std::ofstream o(FPasta / ("sped" + std::to_string(e.Codigo) + ".txt"), std::ios::binary);
      for (const auto& l : wSped) o << l << "\r\n";
    }
  }
  std::map<int, std::vector<std::string>> wItens[2];
  for (int wVez : {1, 2})
    for (const auto& e : cEmpresas) {
      const std::string wEmp = std::to_string(e.Codigo);
      const std::string wOnde = "empresa " + wEmp + " (" + e.UF + (e.Sped ? ", EFD" : ", XML") + "), vez " +
                                std::to_string(wVez);
      const std::string wArquivo =
          e.Sped ? (FPasta / ("sped" + wEmp + ".txt")).string() : (FPasta / ("empresa" + wEmp)).string();
      EXPECT_EQ(Escrita(std::string("importar ") + (e.Sped ? "sped" : "nfe") + " --empresa " + wEmp + " " +
                            teste::EmAspasShell(wArquivo),
                        s),
                0)
          << wOnde << "\n" << s;
      ConfereLivros(wOnde);
      for (const bool wSaida : {false, true}) {
        EXPECT_EQ(Notas(e.Codigo, wSaida, !e.Sped), wEsperado[wSaida][e.Codigo])
            << wOnde << (wSaida ? ", saídas" : ", entradas") << "\n" << s;
        const auto i = Itens(e.Codigo, wSaida);
        if (wVez == 1)
          wItens[wSaida][e.Codigo] = i;
        else
          EXPECT_EQ(i, wItens[wSaida][e.Codigo]) << wOnde << ": a second run changes the item lines";
        // The exempt/other split: outside SP the FCP-ST is left out of the exempt/other amount (it
        // is neither exempt nor other ICMS of the company); in SP it stays in it.
        for (const auto& l : i) {
          std::vector<long long> v;
          std::stringstream ls(l);
          for (std::string x; std::getline(ls, x, '|');) v.push_back(std::llround(std::stod(x) * 100));
          ASSERT_EQ(v.size(), 8u) << l;
          const long long wFCP = std::string(e.UF) == "SP" ? 0 : v[5];
          EXPECT_EQ(v[6], v[2] - v[3] - v[7] - wFCP) << wOnde << ": " << l;
        }
      }
    }
  // The file of the month of each company that took the notes by their XML: each C100's VL_DOC is
  // the note's vNF and its C190 lines' VL_OPR add up to it.
  InstalaNaturezas();
  for (const auto& e : cEmpresas) {
    if (e.Sped) continue;
    const std::string wEmp = std::to_string(e.Codigo);
    const std::string wTexto =
        teste::EfdIcmsIpiDoMesComando(FBanco, e.Codigo, "2024-03-01", "2024-03-31", FPasta / ("efd" + wEmp + ".txt"), s);
    ASSERT_FALSE(wTexto.empty()) << s;
    EXPECT_EQ(teste::ProblemasEstruturaEfd(wTexto), std::vector<std::string>{}) << wTexto;
    std::vector<std::string> wDocs, wEsperadoDocs;
    for (const bool wSaida : {false, true})
      for (int c = 0; c < static_cast<int>(cCasos.size()); ++c) {
        const TNota n = Nota(e, wSaida, c);
        wEsperadoDocs.push_back(std::to_string(n.Numero) + "|" + Virgula(ValorNota(n)) + "|" + Virgula(ValorNota(n)));
      }
    std::string wNumero, wDoc;
    long long wSoma = 0;
    auto wFecha = [&] {
      if (!wNumero.empty()) wDocs.push_back(wNumero + "|" + wDoc + "|" + Virgula(wSoma));
      wNumero.clear();
    };
    for (const auto& l : teste::LinhasEfd(wTexto)) {
      std::vector<std::string> c;
      std::stringstream ls(l);
      for (std::string x; std::getline(ls, x, '|');) c.push_back(x);
      if (l.rfind("|C100|", 0) == 0) {
        wFecha();
        ASSERT_GT(c.size(), 12u) << l;
        wNumero = c[8], wDoc = c[12], wSoma = 0;
      } else if (l.rfind("|C190|", 0) == 0 && !wNumero.empty()) {
        ASSERT_GT(c.size(), 5u) << l;
        std::string v = c[5];
        v[v.find(',')] = '.';
        wSoma += std::llround(std::stod(v) * 100);
      } else if (l.rfind("|C", 0) != 0 || l.rfind("|C990|", 0) == 0) {
        wFecha();
      }
    }
    wFecha();
    std::sort(wDocs.begin(), wDocs.end());
    std::sort(wEsperadoDocs.begin(), wEsperadoDocs.end());
    EXPECT_EQ(wDocs, wEsperadoDocs) << "empresa " << wEmp << "\n" << wTexto;
  }
}

}  // namespace ImportarNFeFcpStComandoTest_
}  // namespace escrita
