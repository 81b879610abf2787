// Notes whose lines carry PIS and COFINS withheld by substitution (groups PISST and COFINSST), some
// added by the issuer to the note's value (indSomaPISST / indSomaCOFINSST 1), some not (0), some
// without the flag, beside lines without the groups; a return whose line carries the IPI of the
// returned goods (impostoDevol). By "escrita importar nfe", entries and exits, into two companies,
// twice. The note's value is its vNF, its item lines add up to it with the withheld amounts the
// issuer added, the items keep their own PIS and COFINS; the C100 rows and the exported C100 lines
// carry the note's own and withheld PIS and COFINS, the C170 lines the item's own. Ledger and orphan
// checks after each run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/NFeTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/EstruturaEfd.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarNFePisCofinsStComandoTest_ {

using namespace teste::nfe;

// A line of CFOP prCFOP and product prProd (cents) with PIS and COFINS of CST 01 at their standard
// rates, and (prPISST / prCOFINSST) the withheld groups at 0.65 % and 3.00 % with their flags.
TLinhaNota Linha(const char* prCFOP, long long prProd, bool prPISST, int prIndPIS, bool prCOFINSST, int prIndCOFINS) {
  TLinhaNota l;
  l.CFOP = prCFOP;
  l.Prod = prProd;
  l.CSTPisCofins = "01";
  if (prPISST) l.AliqPISST = 6500, l.IndSomaPISST = prIndPIS;
  if (prCOFINSST) l.AliqCOFINSST = 30000, l.IndSomaCOFINSST = prIndCOFINS;
  return l;
}

// The notes of a company on a side: a sale (or purchase) of four lines of four CFOPs (both groups
// added; both not added; PIS ST added without COFINS ST; neither group), and a return of two lines
// of one CFOP, the first with its IPI returned and PIS ST added, the second plain.
std::vector<TNota> Notas(const char* prEmpresa, bool prSaida, int prBase) {
  TNota n1;
  n1.Numero = prBase + 1;
  n1.Linhas = {Linha("5102", 100000, true, 1, true, 1), Linha("5101", 50000, true, 0, true, 0),
               Linha("5405", 20000, true, 1, false, -1), Linha("5949", 10000, false, -1, false, -1)};
  TNota n2;
  n2.Numero = prBase + 2;
  n2.FinNFe = 4;
  n2.NatOp = "Devolução de mercadoria";
  n2.Linhas = {Linha("5202", 30000, true, 1, false, -1), Linha("5202", 8000, false, -1, false, -1)};
  n2.Linhas[0].IPIDevol = 1500;
  std::vector<TNota> w = {n1, n2};
  for (TNota& n : w) {
    n.Emit = prSaida ? prEmpresa : cFornecedor;
    n.Dest = prSaida ? cFornecedor : prEmpresa;
  }
  return w;
}

std::string Virgula(long long c) {
  std::string w = Dinheiro(c);
  w[w.find('.')] = ',';
  return w;
}

// The fields of a line of the file ("|C100|1|..." gives "", "C100", "1", ...).
std::vector<std::string> Campos(const std::string& prLinha) {
  std::vector<std::string> c;
  std::stringstream ls(prLinha);
  for (std::string x; std::getline(ls, x, '|');) c.push_back(x);
  return c;
}

class ImportarNFePisCofinsStComando : public teste::TComandoTeste {
protected:
  std::vector<std::string> Linhas(const std::string& prSQL) { return teste::LinhasTextoColunas(FBanco.Conexao(), prSQL); }
  static std::string Texto(const std::string& prExpr) {
    return "cast(cast(coalesce(" + prExpr + ", 0) as numeric(18, 2)) as varchar(24))";
  }
  // Per stored note of the company on the side: number, note value, its item lines' accounting
  // values summed, the C100 row's own PIS and COFINS and withheld PIS and COFINS.
  std::vector<std::string> NotasGravadas(int prEmp, bool prSaida) { return NotasGravadas(FBanco, prEmp, prSaida); }
  static std::vector<std::string> NotasGravadas(teste::TBancoTeste& prBanco, int prEmp, bool prSaida) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return teste::LinhasTextoColunas(prBanco.Conexao(), "select h.BDNUMDOCINI, " + Texto("h.BDVALORNOTA") + ", " +
                  Texto("(select sum(i.BDVLRCONTAB) from OKA_EMP_TMOV" + s +
                        "ITENS i where i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE)") +
                  ", " + Texto("c.BDVLRTOTPIS") + ", " + Texto("c.BDVLRTOTCOFINS") + ", " + Texto("c.BDVLRTOTPISST") +
                  ", " + Texto("c.BDVLRTOTCOFINSST") + " from OKA_EMP_TMOV" + s + " h left join OKA_EMP_TC100" + s +
                  " c on c.BDCODEMP = h.BDCODEMP and c.BDCHAVE = h.BDCHAVE where h.BDCODEMP = " +
                  std::to_string(prEmp) + " order by 1");
  }
  // Per stored note of the company on the side in the database: number, the C100 row's own PIS and
  // COFINS and withheld PIS and COFINS.
  static std::vector<std::string> C100Gravados(teste::TBancoTeste& prBanco, int prEmp, bool prSaida) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return teste::LinhasTextoColunas(prBanco.Conexao(),
                                     "select h.BDNUMDOCINI, " + Texto("c.BDVLRTOTPIS") + ", " + Texto("c.BDVLRTOTCOFINS") +
                                         ", " + Texto("c.BDVLRTOTPISST") + ", " + Texto("c.BDVLRTOTCOFINSST") +
                                         " from OKA_EMP_TMOV" + s + " h left join OKA_EMP_TC100" + s +
                                         " c on c.BDCODEMP = h.BDCODEMP and c.BDCHAVE = h.BDCHAVE where h.BDCODEMP = " +
                                         std::to_string(prEmp) + " order by 1");
  }
  // Per item line of the company on the side: number, CFOP, accounting value, PIS and COFINS.
  std::vector<std::string> Itens(int prEmp, bool prSaida) { return ItensGravados(FBanco, prEmp, prSaida); }
  // Per item line of the company on the side: number, CFOP, accounting value.
  static std::vector<std::string> ValoresItens(teste::TBancoTeste& prBanco, int prEmp, bool prSaida) {
    std::vector<std::string> w;
    for (const std::string& l : ItensGravados(prBanco, prEmp, prSaida)) {
      const auto c = Campos(l);
      w.push_back(c[0] + "|" + c[1] + "|" + c[2]);
    }
    return w;
  }
  static std::vector<std::string> ItensGravados(teste::TBancoTeste& prBanco, int prEmp, bool prSaida) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return teste::LinhasTextoColunas(prBanco.Conexao(), "select h.BDNUMDOCINI, i.BDCODNAT / 1000, " + Texto("i.BDVLRCONTAB") + ", " + Texto("i.BDVLRPIS") +
                  ", " + Texto("i.BDVLRCOFINS") + " from OKA_EMP_TMOV" + s + "ITENS i join OKA_EMP_TMOV" + s +
                  " h on h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE where i.BDCODEMP = " +
                  std::to_string(prEmp) + " order by 1, 2");
  }
  // Per product line of the company on the side: number, PIS and COFINS CSTs, value, PIS base and value,
  // COFINS base and value, IPI, ICMS base and value, ST.
  std::vector<std::string> Produtos(int prEmp, bool prSaida) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return Linhas("select h.BDNUMDOCINI, (select t.BDCSTPIS from OKA_BASE_TTABCSTPIS t where t.BDCODCSTPIS = "
                  "p.BDCODCSTPIS), (select t.BDCSTCOF from OKA_BASE_TTABCSTCOF t where t.BDCODCSTCOF = p.BDCODCSTCOF), " +
                  Texto("p.BDVLRITEM") + ", " + Texto("p.BDBCPIS") + ", " +
                  Texto("p.BDVLRPIS") + ", " + Texto("p.BDBCCOFINS") + ", " + Texto("p.BDVLRCOFINS") + ", " +
                  Texto("p.BDVLRIPI") + ", " + Texto("p.BDBCICMS") + ", " + Texto("p.BDVLRICMS") + ", " +
                  Texto("p.BDVLRST") + " from OKA_EMP_TMOVPRO" + s + " p join OKA_EMP_TMOV" + s +
                  " h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE where p.BDCODEMP = " +
                  std::to_string(prEmp) + " order by 1, p.BDORDEM, p.BDORDEMPRO");
  }
  // The natures of the notes with their names, as the office keeps them (the file's 0400 names them).
  void InstalaNaturezas() {
    for (const char* n : {"1101000", "1102000", "1202000", "1403000", "1949000", "5101000", "5102000", "5202000",
                          "5405000", "5949000"})
      FBanco.Conexao().ExecSQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT, BDCLASSIFICACAO) "
                                           "VALUES (") + n + ", 'Natureza " + std::string(n).substr(0, 4) + "', '" +
                               std::string(n).substr(0, 4) + "') MATCHING (BDCODNAT)");
  }
};

// The stored values against the notes: note value vNF, item lines adding up to it with the
// withheld PIS or COFINS only where the issuer added it, the IPI returned in the returned line's
// value; the items' own PIS and COFINS; the C100 rows with the note's own totals and the withheld
// ones of every line, added or not. Then the file of the month: its C100 lines of 29 fields carry
// VL_DOC, VL_PIS, VL_COFINS, VL_PIS_ST and VL_COFINS_ST as stored, the entries' C170 lines the
// lines' own PIS and COFINS.
TEST_F(ImportarNFePisCofinsStComando, TheWithheldPISAndCOFINSGoIntoTheNoteValueOnlyWhereTheIssuerAddedThem) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  InstalaNaturezas();
  const std::map<int, const char*> cEmpresas = {{1, cEmpresa}, {2, cOutra}};
  std::string s;
  for (int wVez : {1, 2})
    for (const auto& [wEmp, wCNPJ] : cEmpresas) {
      const std::string wOnde = "empresa " + std::to_string(wEmp) + ", vez " + std::to_string(wVez);
      const auto wPasta = FPasta / ("empresa" + std::to_string(wEmp));
      for (bool wSaida : {false, true}) {
        int k = 0;
        for (const TNota& n : Notas(wCNPJ, wSaida, wSaida ? 50 : 0))
          Grava(wPasta / ((wSaida ? "s" : "e") + std::to_string(++k) + ".xml"), TextoNota(n));
      }
      ASSERT_EQ(Escrita("importar nfe --empresa " + std::to_string(wEmp) + " " + teste::EmAspasShell(wPasta.string()), s),
                0)
          << s;
      ConfereLivros(wOnde);
      for (bool wSaida : {false, true}) {
        const std::string wLado = wOnde + (wSaida ? ", saídas" : ", entradas");
        // 1001: 1000.00 + 6.50 + 30.00 (both added), 500.00 (neither), 200.00 + 1.30 (PIS ST
        // added), 100.00; the withheld of all lines: PIS 6.50 + 3.25 + 1.30, COFINS 30.00 + 15.00.
        // 1002: 300.00 + 15.00 of IPI returned + 1.95 of PIS ST added, 80.00.
        const int b = wSaida ? 50 : 0;
        const std::string n1 = std::to_string(b + 1), n2 = std::to_string(b + 2);
        EXPECT_EQ(NotasGravadas(wEmp, wSaida), (std::vector<std::string>{n1 + "|1837.80|1837.80|29.70|136.80|11.05|45.00",
                                                                           n2 + "|396.95|396.95|6.27|28.88|1.95|0.00"}))
            << wLado;
        const char d = wSaida ? '5' : '1';
        auto c = [&](const char* prCFOP) { return std::string(1, d) + prCFOP; };
        EXPECT_EQ(Itens(wEmp, wSaida),
                  (std::vector<std::string>{n1 + "|" + c("101") + "|500.00|8.25|38.00",
                                            n1 + "|" + c("102") + "|1036.50|16.50|76.00",
                                            n1 + "|" + (wSaida ? "5405" : "1403") + "|201.30|3.30|15.20",
                                            n1 + "|" + c("949") + "|100.00|1.65|7.60",
                                            n2 + "|" + c("202") + "|396.95|6.27|28.88"}))
            << wLado;
        EXPECT_EQ(Produtos(wEmp, wSaida),
                  (std::vector<std::string>{n1 + "|01|01|1000.00|1000.00|16.50|1000.00|76.00|0.00|1000.00|180.00|0.00",
                                            n1 + "|01|01|500.00|500.00|8.25|500.00|38.00|0.00|500.00|90.00|0.00",
                                            n1 + "|01|01|200.00|200.00|3.30|200.00|15.20|0.00|200.00|36.00|0.00",
                                            n1 + "|01|01|100.00|100.00|1.65|100.00|7.60|0.00|100.00|18.00|0.00",
                                            n2 + "|01|01|300.00|300.00|4.95|300.00|22.80|0.00|300.00|54.00|0.00",
                                            n2 + "|01|01|80.00|80.00|1.32|80.00|6.08|0.00|80.00|14.40|0.00"}))
            << wLado;
      }
    }
  // The file of company 1's month.
  const auto wArquivo = FPasta / "efd.txt";
  const std::string wTexto = teste::EfdIcmsIpiDoMesComando(FBanco, 1, "2024-03-01", "2024-03-31", wArquivo, s);
  ASSERT_FALSE(wTexto.empty()) << s;
  EXPECT_EQ(teste::ProblemasEstruturaEfd(wTexto), std::vector<std::string>{}) << wTexto;
  // Per C100: IND_OPER, NUM_DOC, VL_DOC, VL_PIS, VL_COFINS, VL_PIS_ST, VL_COFINS_ST; per C170 of the
  // note before it: NUM_ITEM, VL_ITEM, CST_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS, CST_COFINS, VL_BC_COFINS,
  // ALIQ_COFINS, VL_COFINS.
  std::vector<std::string> wDocs;
  for (const auto& l : teste::LinhasEfd(wTexto)) {
    const auto c = Campos(l);
    if (c.size() < 2) continue;
    if (c[1] == "C100") {
      EXPECT_EQ(c.size(), 30u) << l;
      if (c.size() < 30) continue;
      wDocs.push_back("C100|" + c[2] + "|" + c[8] + "|" + c[12] + "|" + c[26] + "|" + c[27] + "|" + c[28] + "|" + c[29]);
    } else if (c[1] == "C170") {
      EXPECT_EQ(c.size(), 39u) << l;
      if (c.size() < 37) continue;
      wDocs.push_back("C170|" + c[2] + "|" + c[7] + "|" + c[25] + "|" + c[26] + "|" + c[27] + "|" + c[30] + "|" + c[31] +
                      "|" + c[32] + "|" + c[33] + "|" + c[36]);
    }
  }
  EXPECT_EQ(wDocs, (std::vector<std::string>{
                       "C100|0|1|1837,80|29,70|136,80|11,05|45,00",
                       "C170|1|1000,00|01|1000,00|1,6500|16,50|01|1000,00|7,6000|76,00",
                       "C170|2|500,00|01|500,00|1,6500|8,25|01|500,00|7,6000|38,00",
                       "C170|3|200,00|01|200,00|1,6500|3,30|01|200,00|7,6000|15,20",
                       "C170|4|100,00|01|100,00|1,6500|1,65|01|100,00|7,6000|7,60",
                       "C100|0|2|396,95|6,27|28,88|1,95|0,00",
                       "C170|1|300,00|01|300,00|1,6500|4,95|01|300,00|7,6000|22,80",
                       "C170|2|80,00|01|80,00|1,6500|1,32|01|80,00|7,6000|6,08",
                       "C100|1|51|1837,80|29,70|136,80|11,05|45,00",
                       "C100|1|52|396,95|6,27|28,88|1,95|0,00",
                   }))
      << wTexto;
  // The same month read from that file into a fresh database holding company 1 (as an office moving
  // the company does it), twice: its C100 rows keep the own and withheld PIS and COFINS the notes gave.
  teste::TBancoTeste wDestino;
  teste::InstalaConfiguracoesPadraoApuracao(wDestino.Conexao());
  ASSERT_EQ(teste::ExecutaEscrita(wDestino, "empresa criar --codigo 1 --nome Demo --cnpj " + std::string(cEmpresa) +
                                                " --uf SP --municipio 3550308",
                                  s),
            0)
      << s;
  ASSERT_EQ(teste::ExecutaEscrita(wDestino, "empresa sped-icms-ipi --codigo 1 --desde 202301", s), 0) << s;
  for (int wVez : {1, 2}) {
    EXPECT_EQ(teste::ExecutaEscrita(wDestino, "importar sped --empresa 1 " + teste::EmAspasShell(wArquivo.string()), s), 0)
        << s;
    EXPECT_TRUE(teste::LivrosConferem(wDestino.Conexao())) << wVez;
    EXPECT_TRUE(teste::VinculosTemDono(wDestino.Conexao())) << wVez;
    const auto o = teste::OrfaosDocumentos(wDestino.Conexao());
    EXPECT_TRUE(o.empty()) << wVez << "\n" << teste::DescreveOrfaos(o);
    for (bool wSaida : {false, true})
      EXPECT_EQ(C100Gravados(wDestino, 1, wSaida), C100Gravados(FBanco, 1, wSaida))
          << "vez " << wVez << (wSaida ? ", saídas" : ", entradas");
  }
}

// A sale (or purchase) of five lines: two of one CFOP, CST and rate, the first with freight and IPI
// and both withheld groups added, the second with both groups not added; an ST line with PIS ST
// added and COFINS ST not; an exempt line of another CFOP with COFINS ST added; a line without the
// groups. And a note of two lines of one CFOP, CST and rate: both groups added, PIS ST not added.
std::vector<TNota> NotasAnaliticas(const char* prEmpresa, bool prSaida, int prNumero) {
  TNota n;
  n.Numero = prNumero;
  n.Linhas = {Linha("5102", 100000, true, 1, true, 1), Linha("5102", 40000, true, 0, true, 0),
              Linha("5405", 20000, true, 1, true, 0), Linha("5101", 30000, false, -1, true, 1),
              Linha("5949", 10000, false, -1, false, -1)};
  n.Linhas[0].Frete = 2000;
  n.Linhas[0].IPI = 5000;
  n.Linhas[2].ST = 3600;
  n.Linhas[3].Isenta = true;
  TNota m;
  m.Numero = prNumero + 1;
  m.Linhas = {Linha("5102", 50000, true, 1, true, 1), Linha("5102", 25000, true, 0, false, -1)};
  std::vector<TNota> w = {n, m};
  for (TNota& x : w) {
    x.Emit = prSaida ? prEmpresa : cFornecedor;
    x.Dest = prSaida ? cFornecedor : prEmpresa;
  }
  return w;
}

// Per C100 of the file: IND_OPER, NUM_DOC, VL_DOC; then its C190 lines: CST_ICMS, CFOP, ALIQ_ICMS,
// VL_OPR; then the sum of those VL_OPR (cents), which the layout ties to VL_DOC.
std::vector<std::string> AnaliticosDoArquivo(const std::string& prTexto) {
  std::vector<std::string> w;
  long long wSoma = -1;
  auto Fecha = [&] {
    if (wSoma >= 0) w.push_back("soma " + Virgula(wSoma));
    wSoma = -1;
  };
  for (const auto& l : teste::LinhasEfd(prTexto)) {
    const auto c = Campos(l);
    if (c.size() < 2) continue;
    if (c[1] == "C100" && c.size() >= 13) {
      Fecha();
      wSoma = 0;
      w.push_back("C100|" + c[2] + "|" + c[8] + "|" + c[12]);
    } else if (c[1] == "C190" && c.size() >= 6) {
      w.push_back("C190|" + c[2] + "|" + c[3] + "|" + c[4] + "|" + c[5]);
      std::string v = c[5];
      v.erase(std::remove(v.begin(), v.end(), ','), v.end());
      wSoma += std::stoll(v);
    } else if (c[1] != "C170") {
      Fecha();
    }
  }
  Fecha();
  return w;
}

// The note above imported by "escrita importar nfe" into two companies, entries and exits, twice;
// the file of company 1's month: each document's C190 lines carry, in VL_OPR, the withheld PIS and
// COFINS their lines added to the note's value, beside goods, freight, ST and IPI, so that they add
// up to VL_DOC. Then the file read back by "escrita importar sped" into company 2 of another
// database, twice: its notes, item lines and C100 rows are those of company 1. Ledger and orphan
// checks after each run.
TEST_F(ImportarNFePisCofinsStComando, TheAnalyticLinesCarryTheWithheldAmountsAddedToTheNoteAndTheFileReadsBackTheSameNotes) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  InstalaNaturezas();
  // Industries that keep the IPI book, their natures of ST goods under ST: the lines keep their IPI
  // and ST.
  FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODCONFIPI = 1 WHERE BDCODEMP IN (1, 2)");
  FBanco.Conexao().ExecSQL("UPDATE OKA_BASE_TNATOP SET BDSUBSTRIBNAT = 'TRUE' WHERE BDCODNAT IN (1403000, 5405000)");
  const std::map<int, const char*> cEmpresas = {{1, cEmpresa}, {2, cOutra}};
  std::string s;
  for (int wVez : {1, 2})
    for (const auto& [wEmp, wCNPJ] : cEmpresas) {
      const std::string wOnde = "empresa " + std::to_string(wEmp) + ", vez " + std::to_string(wVez);
      const auto wPasta = FPasta / ("analiticos" + std::to_string(wEmp));
      for (bool wSaida : {false, true})
        for (const TNota& n : NotasAnaliticas(wCNPJ, wSaida, wSaida ? 71 : 21))
          Grava(wPasta / ((wSaida ? "s" : "e") + std::to_string(n.Numero) + ".xml"), TextoNota(n));
      ASSERT_EQ(Escrita("importar nfe --empresa " + std::to_string(wEmp) + " " + teste::EmAspasShell(wPasta.string()), s),
                0)
          << s;
      ConfereLivros(wOnde);
      for (bool wSaida : {false, true}) {
        // 1000.00 + 20.00 + 50.00 + 6.50 + 30.00, 400.00, 200.00 + 36.00 + 1.30, 300.00 + 9.00, 100.00;
        // 500.00 + 3.25 + 15.00, 250.00.
        const auto w = NotasGravadas(wEmp, wSaida);
        ASSERT_EQ(w.size(), 2u) << wOnde;
        EXPECT_EQ(w[0].substr(0, 18), wSaida ? "71|2152.80|2152.80" : "21|2152.80|2152.80") << wOnde;
        EXPECT_EQ(w[1].substr(0, 16), wSaida ? "72|768.25|768.25" : "22|768.25|768.25") << wOnde;
      }
    }
  const auto wArquivo = FPasta / "analiticos.txt";
  const std::string wTexto = teste::EfdIcmsIpiDoMesComando(FBanco, 1, "2024-03-01", "2024-03-31", wArquivo, s);
  ASSERT_FALSE(wTexto.empty()) << s;
  EXPECT_EQ(teste::ProblemasEstruturaEfd(wTexto), std::vector<std::string>{}) << wTexto;
  const auto wAnaliticos = AnaliticosDoArquivo(wTexto);
  // The entry's lines take the CFOP of the entry side; CST and rate are the note's, but for the goods
  // under ST bought for resale (CST 060, no own ICMS). The groups in the order of CST, CFOP and rate.
  EXPECT_EQ(wAnaliticos, (std::vector<std::string>{
                             "C100|0|21|2152,80", "C190|000|1102|18,00|1506,50", "C190|000|1949|18,00|100,00",
                             "C190|040|1101|0,00|309,00", "C190|060|1403|0,00|237,30", "soma 2152,80",
                             "C100|0|22|768,25", "C190|000|1102|18,00|768,25", "soma 768,25",
                             "C100|1|71|2152,80", "C190|000|5102|18,00|1506,50", "C190|000|5949|18,00|100,00",
                             "C190|010|5405|18,00|237,30", "C190|040|5101|0,00|309,00", "soma 2152,80",
                             "C100|1|72|768,25", "C190|000|5102|18,00|768,25", "soma 768,25"}))
      << wTexto;
  // The file read into company 2 of a fresh database (an office moving the company's books), twice.
  teste::TBancoTeste wDestino;
  teste::InstalaConfiguracoesPadraoApuracao(wDestino.Conexao());
  ASSERT_EQ(teste::ExecutaEscrita(wDestino, "empresa criar --codigo 2 --nome Demo --cnpj " + std::string(cEmpresa) +
                                                " --uf SP --municipio 3550308",
                                  s),
            0)
      << s;
  ASSERT_EQ(teste::ExecutaEscrita(wDestino, "empresa sped-icms-ipi --codigo 2 --desde 202301", s), 0) << s;
  for (int wVez : {1, 2}) {
    EXPECT_EQ(teste::ExecutaEscrita(wDestino, "importar sped --empresa 2 " + teste::EmAspasShell(wArquivo.string()), s), 0)
        << s;
    EXPECT_TRUE(teste::LivrosConferem(wDestino.Conexao())) << wVez;
    EXPECT_TRUE(teste::VinculosTemDono(wDestino.Conexao())) << wVez;
    const auto o = teste::OrfaosDocumentos(wDestino.Conexao());
    EXPECT_TRUE(o.empty()) << wVez << "\n" << teste::DescreveOrfaos(o);
    for (bool wSaida : {false, true}) {
      const std::string wLado = "vez " + std::to_string(wVez) + (wSaida ? ", saídas" : ", entradas");
      EXPECT_EQ(NotasGravadas(wDestino, 2, wSaida), NotasGravadas(FBanco, 1, wSaida)) << wLado;
      EXPECT_EQ(ValoresItens(wDestino, 2, wSaida), ValoresItens(FBanco, 1, wSaida)) << wLado;
    }
  }
}

}  // namespace ImportarNFePisCofinsStComandoTest_
}  // namespace escrita
