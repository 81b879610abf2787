// The PIS/COFINS of a month whose sales and services come by the roads a user takes: NF-e of several
// items and CSTs (taxed 01, zero-rated 06, monophasic 04) of a head office and its branch, one of
// them cancelled later by its event, read by "escrita importar nfe"; service notes provided and
// taken, read by "escrita importar nfse"; then "escrita apurar pis-cofins" and "escrita exportar
// efd-contribuicoes". The revenue without contribution reaches M400/M800 by the exit lines of every
// establishment, once each; a month assessed again after a service note is cancelled and another
// arrives has its block M, withholdings and postings replaced by the new figures. Every figure is
// checked against the documents' arithmetic, the file against the layout's register list and
// block M rules; ledger and orphan checks after each step; another company untouched.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/NFeTeste.h"
#include "app/PisCofinsComandoTeste.h"
#include "entries/headers/NaturezaOperacao.h"
#include "support/ConteudoEfdContribuicoes.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/RegrasBlocoMContribuicoes.h"

namespace escrita {
namespace ApurarPisCofinsVendasServicosComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;
using namespace teste::piscofins;

// A private taker of Salvador, who withholds nothing.
constexpr const char* cCliente = "27865757000102";

// A sale of prEmit issued in Salvador to a contributor of the same city, its lines by (product in
// cents, PIS/COFINS CST).
TNota Venda(const char* prEmit, int prNumero, std::initializer_list<std::pair<long long, const char*>> prLinhas) {
  TNota n = VendaDeSalvador(prEmit, prNumero);
  n.CMunDest = "2927408";
  n.XMunDest = "Salvador";
  n.UFDest = "BA";
  for (auto [v, c] : prLinhas) n.Linhas.push_back({"5102", v, 0, 0, 0, 0, 0, 0, false, c});
  return n;
}

// A service of prPrestador to the private taker, nothing withheld.
TNotaServico ServicoAoCliente(int prNumero, const char* prPrestador, const char* prData, long long prValor) {
  TNotaServico n{prNumero, prPrestador, prData, prValor};
  n.Tomador = cCliente;
  n.NomeTomador = "Cliente";
  n.MunTomador = "2927408";
  n.UFTomador = "BA";
  return n;
}

class ApurarPisCofinsVendasServicos : public TPisCofinsComando {
protected:
  // Marks not to go to the EFD Contribuições, as the natures' screen saves it, the nature of the items
  // of note prNumero of company prEmp on side prLado ("SAI" exits, "ENT" entries).
  void NaturezaForaDoArquivo(int prEmp, int prNumero, const std::string& prLado) {
    const std::vector<std::string> n =
        Linhas("select distinct i.BDCODNAT from OKA_EMP_TMOV" + prLado + "ITENS i join OKA_EMP_TMOV" + prLado +
               " d on (d.BDCODEMP = i.BDCODEMP and d.BDCHAVE = i.BDCHAVE) where d.BDCODEMP = " + std::to_string(prEmp) +
               " and d.BDNUMDOCINI = " + std::to_string(prNumero));
    ASSERT_EQ(n.size(), 1u);
    auto* w = TNaturezaOperacaoMGR::CreateMGR(&FDono, true);
    w->SelectNaturezaOperacao(std::stoi(n.front()));
    if (w->IsEmpty()) {
      w->Append();
      w->SetCODNAT(std::stoi(n.front()));
    } else {
      w->Edit();
    }
    w->SetNAOEXPEFDCONT("TRUE");
    w->Post();
    w->CommitRetanning();
  }
  // The registers of block M, of F600 and of 1300/1700 of a file, in its order.
  static std::vector<std::string> BlocoM(const std::string& prArquivo) {
    return Registros(prArquivo, {"|F600|", "|M1", "|M2", "|M4", "|M5", "|M6", "|M8", "|1300|", "|1700|"});
  }
  void ConfereArquivo(const std::string& prArquivo, const std::vector<std::string>& prEsperado) {
    EXPECT_EQ(BlocoM(prArquivo), prEsperado) << Junta(BlocoM(prArquivo));
    EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(prArquivo), std::vector<std::string>{});
    EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(prArquivo), std::vector<std::string>{});
    EXPECT_EQ(teste::ProblemasRegrasBlocoM(prArquivo), std::vector<std::string>{});
  }
  // The natures of revenue of the lines without contribution, given on them as the product grid
  // keeps them (an NF-e does not carry them): 101 of the zero-rated sales (CST 06), 403 of the
  // monophasic ones (CST 04).
  void NaturezasDasVendas(const TGrupo& g) {
    FBanco.Conexao().ExecSQL("update OKA_EMP_TMOVPROSAI set BDCODNATREC = case BDCODCSTPIS when 6 then 1 else 3 end"
                             " where BDCODEMP in (" + std::to_string(g.Matriz) + ", " + std::to_string(g.Filial) +
                             ") and BDCODCSTPIS in (4, 6)");
  }
  // The on-line plan of company prEmp posting the PIS and the COFINS to be paid of its block M.
  void ContasDoBlocoM(int prEmp) {
    const std::string e = std::to_string(prEmp);
    TConexaoBanco& c = FBanco.Conexao();
    c.ExecSQL("update TEMPRESAS_REF set BDCODPLAPADRAO = 3, BDCODHIST = 4 where BDCODEMP = " + e);
    c.ExecSQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (" + e +
              ", 202401, 1)");
    c.ExecSQL("update or insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTIPI, BDTIPOINTPIS,"
              " BDTIPOINTCOFINS) values (1, 0, 0, 0, 0) matching (BDCODPLANOONLINE)");
    c.ExecSQL("update or insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV,"
              " BDCONTACREDPROV, BDCLASSIFBUSCA) values (901, 1, 'BLOCOM_PIS', 4301, 2301, '3.1') matching (BDCHAVE)");
    c.ExecSQL("update or insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV,"
              " BDCONTACREDPROV, BDCLASSIFBUSCA) values (902, 1, 'BLOCOM_COFINS', 4302, 2302, '3.1') matching (BDCHAVE)");
  }
  // The postings of the block M assessment of company prEmp: company, value, head office of the link.
  std::vector<std::string> Lancamentos(int prEmp) {
    return Linhas("select l.BDCODEMP, cast(l.BDVALOR as numeric(18,2)), v.BDCODMATRIZ from QNAB_EMPRESAS_TLAN l left"
                  " join TOL_OKA_EMP_TBLOCOMGER v on (v.BDCODEMP = l.BDCODEMP and v.BDCHAVE = l.BDCHAVE) where"
                  " l.BDDCTO = 'BLOCO M' and l.BDCODEMP = " + std::to_string(prEmp) + " order by 2");
  }
};

// The month of each group: the head office sells 1000.00 taxed (CST 01), 250.00 zero-rated (06) and
// 400.00 monophasic (04) on note 701, 600.00 taxed and 150.00 monophasic on 702, 900.00 taxed and
// 100.00 zero-rated on 703, which its event cancels; the branch sells 300.00 taxed, 120.00
// zero-rated and 80.00 monophasic on 801 and 50.00 monophasic on 802. Services provided at CST 01:
// the head office's 2000.00, the branch's 500.00.
//   Taxed revenue and base: 1000 + 600 + 300 + 2000 + 500 = 4400.00 (703 out); PIS 1.65 % = 72.60,
//   COFINS 7.60 % = 334.40, no credit, nothing withheld.
//   Monophasic (M400/M800 04, nature 403): 400 + 150 + 80 + 50 = 680.00.
//   Zero-rated (M400/M800 06, nature 101): 250 + 120 = 370.00 (703's 100.00 out).
const std::vector<std::string> cVendas{
    "|M200|72,60|0,00|0,00|72,60|0,00|0,00|72,60|0,00|0,00|0,00|0,00|72,60|",
    "|M210|01|4400,00|4400,00|0,00|0,00|4400,00|1,6500|0,000||72,60|0,00|0,00|0,00|0,00|72,60|",
    "|M400|04|680,00|||",
    "|M410|403|680,00|||",
    "|M400|06|370,00|||",
    "|M410|101|370,00|||",
    "|M600|334,40|0,00|0,00|334,40|0,00|0,00|334,40|0,00|0,00|0,00|0,00|334,40|",
    "|M610|01|4400,00|4400,00|0,00|0,00|4400,00|7,6000|0,000||334,40|0,00|0,00|0,00|0,00|334,40|",
    "|M800|04|680,00|||",
    "|M810|403|680,00|||",
    "|M800|06|370,00|||",
    "|M810|101|370,00|||"};

TEST_F(ApurarPisCofinsVendasServicos, SalesOfSeveralCstsOfAHeadOfficeAndItsBranchReachBlockMOnceByTheirLines) {
  TabelasDoBlocoM();
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) values (3, 403, '04')");
  std::string s;
  std::string wPrimeiro;
  std::vector<std::string> wLinhasPrimeira;
  for (const TGrupo& g : cGrupos) {
    SCOPED_TRACE("empresa " + std::to_string(g.Matriz));
    ASSERT_NO_FATAL_FAILURE(Estabelecimentos(g));
    const fs::path p = FPasta / ("vendas" + std::to_string(g.Matriz));
    Grava(p / "matriz" / "nfe-701.xml", TextoNota(Venda(g.CNPJMatriz, 701, {{100000, "01"}, {25000, "06"}, {40000, "04"}})));
    Grava(p / "matriz" / "nfe-702.xml", TextoNota(Venda(g.CNPJMatriz, 702, {{60000, "01"}, {15000, "04"}})));
    Grava(p / "matriz" / "nfe-703.xml", TextoNota(Venda(g.CNPJMatriz, 703, {{90000, "01"}, {10000, "06"}})));
    Grava(p / "cancelamento" / "canc-703.xml", TextoCancelamento(g.CNPJMatriz, 703));
    Grava(p / "filial" / "nfe-801.xml", TextoNota(Venda(g.CNPJFilial, 801, {{30000, "01"}, {12000, "06"}, {8000, "04"}})));
    Grava(p / "filial" / "nfe-802.xml", TextoNota(Venda(g.CNPJFilial, 802, {{5000, "04"}})));
    Grava(p / "matriz-nfse" / "nfse-901.xml", TextoNotaServico(ServicoAoCliente(901, g.CNPJMatriz, "2024-03-11", 200000)));
    Grava(p / "filial-nfse" / "nfse-902.xml", TextoNotaServico(ServicoAoCliente(902, g.CNPJFilial, "2024-03-13", 50000)));
    for (int wVez : {1, 2}) {
      SCOPED_TRACE("vez " + std::to_string(wVez));
      // The second time every file is read again, the cancellation included.
      Importa(g.Matriz, "nfe", p / "matriz");
      Importa(g.Matriz, "nfe", p / "cancelamento");
      Importa(g.Matriz, "nfse", p / "matriz-nfse");
      Importa(g.Filial, "nfe", p / "filial");
      Importa(g.Filial, "nfse", p / "filial-nfse");
      NaturezasDasVendas(g);
      // The cancelled note stays with its lines, marked cancelled; the others in force.
      EXPECT_EQ(Linhas("select BDCODEMP, BDNUMDOCINI, coalesce(BDCODSITNF, 0), (select count(*) from OKA_EMP_TMOVPROSAI"
                       " p where p.BDCODEMP = s.BDCODEMP and p.BDCHAVE = s.BDCHAVE) from OKA_EMP_TMOVSAI s where"
                       " BDCODEMP in (" + std::to_string(g.Matriz) + ", " + std::to_string(g.Filial) +
                       ") and BDMODELO = 55 order by 1, 2"),
                (std::vector<std::string>{std::to_string(g.Matriz) + "|701|0|3", std::to_string(g.Matriz) + "|702|0|2",
                                          std::to_string(g.Matriz) + "|703|2|2", std::to_string(g.Filial) + "|801|0|3",
                                          std::to_string(g.Filial) + "|802|0|1"}));
      if (wVez == 1) {
        // Before the month is assessed the file takes the revenue without contribution from the
        // exit lines of each establishment as it reads them.
        const std::string wAntes = Exporta(g.Matriz, "2024-03-01", "2024-03-31", s);
        EXPECT_EQ(Registros(wAntes, {"|M4", "|M8"}), Registros(Junta(cVendas), {"|M4", "|M8"})) << Junta(BlocoM(wAntes));
        EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(wAntes), std::vector<std::string>{});
        EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(wAntes), std::vector<std::string>{});
      }
      Apura(g.Matriz, "2024-03-01", "2024-03-31");
      const std::string wArquivo = Exporta(g.Matriz, "2024-03-01", "2024-03-31", s);
      ConfereArquivo(wArquivo, cVendas);
      if (g.Matriz == 1 && wVez == 1) {
        wPrimeiro = wArquivo;
        wLinhasPrimeira = LinhasApuradas(1);
      }
      if (wVez == 2) {
        EXPECT_EQ(LinhasApuradas(g.Matriz), wLinhasPrimeira);
      }
      if (g.Matriz == 1 && wVez == 2) {
        EXPECT_EQ(wArquivo, wPrimeiro);
      }
    }
  }
  // The second company's documents left the first's rows and file as they were.
  EXPECT_EQ(LinhasApuradas(1), wLinhasPrimeira);
  EXPECT_EQ(Exporta(1, "2024-03-01", "2024-03-31", s), wPrimeiro);
  ConfereLivros();
}

// The month of the head office: services provided at CST 01, 2000.00 to the federal body, which
// withheld PIS 13.00, COFINS 60.00, CSLL 20.00 and IR 30.00 (note 411), and 1000.00 to a private
// taker (412); a service of 500.00 taken at CST 50 (511), a credit on a base of nature 03.
//   PIS: 3000.00 x 1.65 % = 49.50, credit 500.00 x 1.65 % = 8.25, 41.25 due less 13.00 withheld =
//   28.25 to pay; COFINS: 3000.00 x 7.60 % = 228.00, credit 38.00, 190.00 due less 60.00 = 130.00.
// Then 412 is given back cancelled and 1500.00 more are provided to the private taker (413):
//   PIS: 3500.00 x 1.65 % = 57.75 - 8.25 = 49.50 - 13.00 = 36.50; COFINS: 3500.00 x 7.60 % = 266.00
//   - 38.00 = 228.00 - 60.00 = 168.00. The credit and the withholding stay as they were.
std::vector<std::string> BlocoMServicos(bool prDepois) {
  return {"|F600|01|08032024|2000,00|73,00|6190|0|00394460000141|13,00|60,00|0|",
          "|M100|101|0|500,00|1,6500|||8,25|0,00|0,00|0,00|8,25|0|8,25|0,00|",
          "|M105|03|50|500,00|0,00|500,00|500,00||0,000||",
          prDepois ? "|M200|57,75|8,25|0,00|49,50|13,00|0,00|36,50|0,00|0,00|0,00|0,00|36,50|"
                   : "|M200|49,50|8,25|0,00|41,25|13,00|0,00|28,25|0,00|0,00|0,00|0,00|28,25|",
          prDepois ? "|M210|01|3500,00|3500,00|0,00|0,00|3500,00|1,6500|0,000||57,75|0,00|0,00|0,00|0,00|57,75|"
                   : "|M210|01|3000,00|3000,00|0,00|0,00|3000,00|1,6500|0,000||49,50|0,00|0,00|0,00|0,00|49,50|",
          "|M500|101|0|500,00|7,6000|||38,00|0,00|0,00|0,00|38,00|0|38,00|0,00|",
          "|M505|03|50|500,00|0,00|500,00|500,00||0,000||",
          prDepois ? "|M600|266,00|38,00|0,00|228,00|60,00|0,00|168,00|0,00|0,00|0,00|0,00|168,00|"
                   : "|M600|228,00|38,00|0,00|190,00|60,00|0,00|130,00|0,00|0,00|0,00|0,00|130,00|",
          prDepois ? "|M610|01|3500,00|3500,00|0,00|0,00|3500,00|7,6000|0,000||266,00|0,00|0,00|0,00|0,00|266,00|"
                   : "|M610|01|3000,00|3000,00|0,00|0,00|3000,00|7,6000|0,000||228,00|0,00|0,00|0,00|0,00|228,00|",
          "|1300|01|032024|13,00|13,00|0,00|0,00|0,00|",
          "|1700|01|032024|60,00|60,00|0,00|0,00|0,00|"};
}

TEST_F(ApurarPisCofinsVendasServicos, AMonthAssessedAgainAfterAServiceIsCancelledAndAnotherArrivesHoldsTheNewFigures) {
  TabelasDoBlocoM();
  std::string s;
  auto Servicos = [&](const TGrupo& g) {
    const fs::path p = FPasta / ("servicos" + std::to_string(g.Matriz));
    Grava(p / "nfse-411.xml", TextoNotaServico({411, g.CNPJMatriz, "2024-03-08", 200000, 1300, 6000, 2000, 3000}));
    Grava(p / "nfse-412.xml", TextoNotaServico(ServicoAoCliente(412, g.CNPJMatriz, "2024-03-12", 100000)));
    TNotaServico t{511, cPrestador, "2024-03-15", 50000};
    t.Tomador = g.CNPJMatriz;
    t.NomeTomador = "Matriz";
    t.MunTomador = "2927408";
    t.UFTomador = "BA";
    Grava(p / "nfse-511.xml", TextoNotaServico(t));
    Importa(g.Matriz, "nfse", p);
  };
  std::vector<std::string> wOutra, wLancamentosOutra;
  std::string wArquivoOutra;
  // The other company, with the same first documents, assessed first.
  for (const TGrupo& g : {cGrupos[1], cGrupos[0]}) {
    SCOPED_TRACE("empresa " + std::to_string(g.Matriz));
    ASSERT_NO_FATAL_FAILURE(Estabelecimentos(g));
    ContasDoBlocoM(g.Matriz);
    Servicos(g);
    Apura(g.Matriz, "2024-03-01", "2024-03-31");
    ConfereArquivo(Exporta(g.Matriz, "2024-03-01", "2024-03-31", s), BlocoMServicos(false));
    EXPECT_EQ(Lancamentos(g.Matriz), (std::vector<std::string>{std::to_string(g.Matriz) + "|28,25|" +
                                                                   std::to_string(g.Matriz),
                                                               std::to_string(g.Matriz) + "|130|" +
                                                                   std::to_string(g.Matriz)}));
  }
  const TGrupo& g = cGrupos[0];
  wOutra = LinhasApuradas(cGrupos[1].Matriz);
  wLancamentosOutra = Lancamentos(cGrupos[1].Matriz);
  wArquivoOutra = Exporta(cGrupos[1].Matriz, "2024-03-01", "2024-03-31", s);
  const std::vector<std::string> wLinhasAntes = LinhasApuradas(g.Matriz);

  // Note 412 given back cancelled by the portal and note 413 arrive; the month is assessed again,
  // twice: the same rows each time, the new figures, the postings moved to them once.
  TNotaServico c = ServicoAoCliente(412, g.CNPJMatriz, "2024-03-12", 100000);
  c.Cancelada = "2024-03-20";
  const fs::path p = FPasta / "depois";
  Grava(p / "nfse-412.xml", TextoNotaServico(c));
  Grava(p / "nfse-413.xml", TextoNotaServico(ServicoAoCliente(413, g.CNPJMatriz, "2024-03-22", 150000)));
  Importa(g.Matriz, "nfse", p);
  for (int wVez : {1, 2}) {
    SCOPED_TRACE("vez " + std::to_string(wVez));
    Apura(g.Matriz, "2024-03-01", "2024-03-31");
    EXPECT_EQ(LinhasApuradas(g.Matriz), wLinhasAntes);
    ConfereArquivo(Exporta(g.Matriz, "2024-03-01", "2024-03-31", s), BlocoMServicos(true));
    EXPECT_EQ(Lancamentos(g.Matriz), (std::vector<std::string>{"1|36,5|1", "1|168|1"}));
  }
  EXPECT_EQ(LinhasApuradas(cGrupos[1].Matriz), wOutra);
  EXPECT_EQ(Lancamentos(cGrupos[1].Matriz), wLancamentosOutra);
  EXPECT_EQ(Exporta(cGrupos[1].Matriz, "2024-03-01", "2024-03-31", s), wArquivoOutra);
  ConfereLivros();
}

// The fields of the lines of a file starting with prRegistro, split at the bars (field 1 the register).
std::vector<std::vector<std::string>> Campos(const std::string& prArquivo, const std::string& prRegistro) {
  std::vector<std::vector<std::string>> w;
  for (const std::string& l : Registros(prArquivo, {prRegistro})) {
    std::vector<std::string> c;
    std::string f;
    for (char x : l) {
      if (x == '|') {
        c.push_back(f);
        f.clear();
      } else {
        f += x;
      }
    }
    w.push_back(c);
  }
  return w;
}

// A value of the file ("1000,00") in cents.
long long Centavos(const std::string& prValor) {
  std::string w;
  for (char x : prValor)
    if (x != ',') w += x;
  return std::stoll(w);
}

// The head office's exits of March and April: 711 issued on 31/03 and dispatched on 01/04, 1000.00
// taxed (CST 01, CFOP 5102); 712 issued on 20/03, 500.00 taxed of CFOP 5949, whose nature is then
// marked not to go to the EFD Contribuições; 713 issued on 02/04, 300.00 taxed. The file takes an
// exit by its issue date (C100's DT_DOC), so:
//   March: C170 of 711 alone, base 1000.00; M210 1000.00, PIS 1.65 % = 16.50, COFINS 7.60 % = 76.00.
//   April: C170 of 713 alone, base 300.00; M210 300.00, PIS 4.95, COFINS 22.80.
//   712 in neither month, in no C100 and no M210.
// The purchase 714 of 12/03, 200.00 at the supplier's CST 01 (a credit, CST 50, by the office's
// correlation), is of a nature marked so too: no C100 of it and no credit (M100) in either month.
struct TMesSaidas {
  const char* Ini;
  const char* Fim;
  std::vector<std::string> Notas;  // NUM_DOC of the month's C100
  long long Base;                  // in cents
  std::string PIS, COFINS;
};

TEST_F(ApurarPisCofinsVendasServicos, ExitsReachBlockMInTheMonthAndWithTheNaturesOfBlockC) {
  TabelasDoBlocoM();
  CorrelacaoCST({{50, 1}});
  const TMesSaidas cMeses[] = {{"2024-03-01", "2024-03-31", {"711"}, 100000, "16,50", "76,00"},
                               {"2024-04-01", "2024-04-30", {"713"}, 30000, "4,95", "22,80"}};
  std::string s;
  std::vector<std::string> wApuradas;
  std::string wArquivosPrimeira[2];
  for (const TGrupo& g : cGrupos) {
    SCOPED_TRACE("empresa " + std::to_string(g.Matriz));
    ASSERT_NO_FATAL_FAILURE(Estabelecimentos(g));
    const fs::path p = FPasta / ("saidas" + std::to_string(g.Matriz));
    TNota a = Venda(g.CNPJMatriz, 711, {{100000, "01"}});
    a.Data = "2024-03-31";
    a.DataSaiEnt = "2024-04-01";
    TNota b = VendaDeSalvador(g.CNPJMatriz, 712);
    b.Data = "2024-03-20";
    b.Linhas.push_back({"5949", 50000, 0, 0, 0, 0, 0, 0, false, "01"});
    TNota c = Venda(g.CNPJMatriz, 713, {{30000, "01"}});
    c.Data = "2024-04-02";
    TNota d;
    d.Numero = 714;
    d.Dest = g.CNPJMatriz;
    d.Data = "2024-03-12";
    d.Linhas = {{"5102", 20000, 0, 0, 0, 0, 0, 0, false, "01"}};
    Grava(p / "nfe-714.xml", TextoNota(d));
    Grava(p / "nfe-711.xml", TextoNota(a));
    Grava(p / "nfe-712.xml", TextoNota(b));
    Grava(p / "nfe-713.xml", TextoNota(c));
    for (int wVez : {1, 2}) {
      SCOPED_TRACE("vez " + std::to_string(wVez));
      Importa(g.Matriz, "nfe", p);
      EXPECT_EQ(Linhas("select BDNUMDOCINI, BDDATAEMISSAO, BDDATASAIDA from OKA_EMP_TMOVSAI where BDCODEMP = " +
                       std::to_string(g.Matriz) + " and BDNUMDOCINI = 711"),
                (std::vector<std::string>{"711|31/03/2024|01/04/2024"}));
      ASSERT_NO_FATAL_FAILURE(NaturezaForaDoArquivo(g.Matriz, 712, "SAI"));
      ASSERT_NO_FATAL_FAILURE(NaturezaForaDoArquivo(g.Matriz, 714, "ENT"));
      for (int m = 0; m < 2; ++m) {
        const TMesSaidas& x = cMeses[m];
        SCOPED_TRACE(x.Ini);
        Apura(g.Matriz, x.Ini, x.Fim);
        const std::string wArquivo = Exporta(g.Matriz, x.Ini, x.Fim, s);
        std::vector<std::string> wNotas;
        for (const auto& c100 : Campos(wArquivo, "|C100|")) wNotas.push_back(c100.at(8));
        EXPECT_EQ(wNotas, x.Notas) << Junta(Registros(wArquivo, {"|C1"}));
        long long wBasesC170 = 0;
        for (const auto& c170 : Campos(wArquivo, "|C170|")) wBasesC170 += Centavos(c170.at(26));
        EXPECT_EQ(wBasesC170, x.Base);
        EXPECT_EQ(Registros(wArquivo, {"|M100|", "|M500|"}), std::vector<std::string>{});
        const auto m210 = Campos(wArquivo, "|M210|");
        ASSERT_EQ(m210.size(), 1u) << Junta(Registros(wArquivo, {"|M2"}));
        EXPECT_EQ(Centavos(m210.front().at(4)), wBasesC170);
        const std::string v = Dinheiro(x.Base);
        const std::string b2 = v.substr(0, v.size() - 3) + "," + v.substr(v.size() - 2);
        EXPECT_EQ(Registros(wArquivo, {"|M210|", "|M610|"}),
                  (std::vector<std::string>{"|M210|01|" + b2 + "|" + b2 + "|0,00|0,00|" + b2 + "|1,6500|0,000||" + x.PIS +
                                                "|0,00|0,00|0,00|0,00|" + x.PIS + "|",
                                            "|M610|01|" + b2 + "|" + b2 + "|0,00|0,00|" + b2 + "|7,6000|0,000||" +
                                                x.COFINS + "|0,00|0,00|0,00|0,00|" + x.COFINS + "|"}));
        EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(wArquivo), std::vector<std::string>{});
        EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(wArquivo), std::vector<std::string>{});
        EXPECT_EQ(teste::ProblemasRegrasBlocoM(wArquivo), std::vector<std::string>{});
        ConfereLivros();
        if (g.Matriz == 1 && wVez == 1) {
          wArquivosPrimeira[m] = wArquivo;
          if (m == 1) wApuradas = LinhasApuradas(1);
        }
        if (g.Matriz == 1 && wVez == 2) {
          // Read and assessed again: the rows of both months as they were and the same file.
          EXPECT_EQ(LinhasApuradas(1), wApuradas);
          EXPECT_EQ(wArquivo, wArquivosPrimeira[m]);
        }
      }
    }
  }
  // The second company's documents left the first's rows and both its files as they were.
  EXPECT_EQ(LinhasApuradas(1), wApuradas);
  for (int m = 0; m < 2; ++m) {
    EXPECT_EQ(Exporta(1, cMeses[m].Ini, cMeses[m].Fim, s), wArquivosPrimeira[m]);
  }
  ConfereLivros();
}

}  // namespace ApurarPisCofinsVendasServicosComandoTest_
}  // namespace escrita
