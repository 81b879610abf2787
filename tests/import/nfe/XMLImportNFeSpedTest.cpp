// The SPED complements of imported NF-e as the host runs the import: the facade runs the importer
// over the files and the review confirms; the C100 values, the complementary information with its
// referenced keys, the import operation and the Funrural row are stored with their entry or exit,
// once per note, again in a second run and for another company. Ledger and orphan checks after each
// confirmed run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "entries/sped/OKA_EMP_TMOVDOCFREF_PADRAO.h"
#include "entries/sped/OKA_EMP_TMOVSAIINFCOM.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/RegistrosImportacaoTeste.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace XMLImportNFeSpedTest_ {

const char* const cEmpresa = "11222333000181";  // company 1
const char* const cOutra = "44555666000262";    // company 2
const char* const cFornecedor = "12345678000438";

std::string ChaveNota(const std::string& prEmit, int prNumero) {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  std::string k = "352403" + prEmit + "55" + "001" + n + "1" + "12345678";
  int s = 0, p = 2;
  for (int i = static_cast<int>(k.size()) - 1; i >= 0; --i) {
    s += (k[static_cast<size_t>(i)] - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return k + std::to_string(r < 2 ? 0 : 11 - r);
}

// What a note carries besides its parties and its one product.
struct TConteudo {
  std::string Totais = "<vNF>1000.00</vNF>";  // inside ICMSTot; "-" for no ICMSTot at all
  std::string InfAdic;                        // the whole infAdic element, or empty
  std::string Referencias;                    // NFref elements inside ide
  std::string RetTrib;                        // the whole retTrib element, or empty
  std::string Prod;                           // more elements inside prod (an import declaration)
};

std::string NotaSped(const std::string& prEmit, const std::string& prDest, int prNumero, const TConteudo& c) {
  const std::string k = ChaveNota(prEmit, prNumero);
  auto parte = [&](const char* tag, const char* end, const std::string& doc) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
           "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  const std::string wTotal = c.Totais == "-" ? "" : "<ICMSTot>" + c.Totais + "</ICMSTot>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><mod>55</mod><serie>1</serie>"
         "<nNF>" + std::to_string(prNumero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
         "<finNFe>1</finNFe><indFinal>0</indFinal>" + c.Referencias + "</ide>" + parte("emit", "enderEmit", prEmit) +
         parte("dest", "enderDest", prDest) +
         "<det nItem=\"1\"><prod><cProd>A1</cProd><xProd>Produto</xProd><CFOP>5102</CFOP><vProd>1000.00</vProd>" + c.Prod +
         "</prod><imposto><PIS><PISAliq><CST>01</CST><vBC>1000.00</vBC><pPIS>1.65</pPIS><vPIS>16.50</vPIS></PISAliq></PIS>"
         "<COFINS><COFINSAliq><CST>01</CST><vBC>1000.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>76.00</vCOFINS></COFINSAliq>"
         "</COFINS></imposto></det>"
         "<total>" + wTotal + c.RetTrib + "</total><transp><modFrete>1</modFrete></transp>" + c.InfAdic +
         "</infNFe></NFe><protNFe><infProt><chNFe>" + k + "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto>"
         "<cStat>100</cStat></infProt></protNFe></nfeProc>";
}

std::string Referencia(const std::string& prChave) { return "<NFref><refNFe>" + prChave + "</refNFe></NFref>"; }

class XMLImportNFeSped : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TImportacaoPadraoYK> FFachada;
  std::filesystem::path FPasta;
  int FArquivo = 0;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfespedXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) "
                    "VALUES (1, 'Empresa', '") + cEmpresa + "', 3550308, 26, 1)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) "
                    "VALUES (2, 'Outra', '") + cOutra + "', 3550308, 26, 1)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
    SQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (21, '55', 'Nota Fiscal "
        "Eletrônica')");
  }
  void TearDown() override {
    FFachada.reset();
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  std::string Arquivo(const std::string& prTexto) {
    const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
    std::ofstream(p, std::ios::binary) << prTexto;
    return p.string();
  }

  // One unattended run of the facade for the company over the notes, confirmed by the review.
  TXMLImportNFe* Importa(int prEmp, const std::vector<std::string>& prTextos) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const auto& t : prTextos) f->FDiretorioArquivos.push_back({Arquivo(t), nullptr});
    EXPECT_TRUE(f->IniciaProcesso());
    FFachada.reset(f);
    return dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
  }

  std::vector<std::string> Linhas(const std::string& prSelect) {
    return teste::LinhasRegistros(FBanco.Conexao(), prSelect);
  }
  void ConfereLivros() { teste::ConfereLivrosRegistros(FBanco.Conexao()); }
};

// A supplier's note to the company: its C100 values, the complementary text with single blanks, one
// C113 row for the valid one of two references, the Funrural row on the note's total, the import
// declaration's C120 row. Each note once; a second run of the same note is refused and stores
// nothing more; company 2 gets its own rows, and a new note of the second run numbers its
// references from 1 again.
TEST_F(XMLImportNFeSped, EntryComplementsStoredOncePerNoteInASecondRunAndForAnotherCompany) {
  const std::string wRef = ChaveNota("98765432000279", 77);
  TConteudo c;
  c.Totais = "<vFrete>10.00</vFrete><vSeg>2.50</vSeg><vOutro>3.00</vOutro><vPIS>16.50</vPIS><vCOFINS>76.00</vCOFINS>"
             "<vICMSDeson>4.00</vICMSDeson><vICMSUFRemet>7.00</vICMSUFRemet><vNF>1000.00</vNF>";
  c.InfAdic = "<infAdic><infCpl>Pedido  123   entregue  no   depósito</infCpl></infAdic>";
  c.Referencias = Referencia("3524031234567800043855001000000123100000000") + Referencia(wRef);
  c.RetTrib = "<retTrib><vBCRetPrev>0.00</vBCRetPrev><vRetPrev>15.00</vRetPrev></retTrib>";
  c.Prod = "<DI><nDI>2401234567</nDI><adi><nDraw>20240001</nDraw></adi></DI>";
  for (int wRun = 1; wRun <= 2; ++wRun) {
    for (int wEmp : {1, 2}) {
      const std::string wDest = wEmp == 1 ? cEmpresa : cOutra;
      std::vector<std::string> wNotas = {NotaSped(cFornecedor, wDest, 500, c)};
      if (wRun == 2) wNotas.push_back(NotaSped(cFornecedor, wDest, 501, c));
      TXMLImportNFe* i = Importa(wEmp, wNotas);
      ASSERT_NE(i, nullptr);
      // The run's list holds the valid reference of the one entry written (the repeat of note 500 in
      // the second run is refused before anything of it is read).
      EXPECT_EQ(i->GetListaChavesReferenciadas()->Count(), 1) << wRun << " " << wEmp;
      ConfereLivros();
    }
  }
  const std::string wMasc = TChaveNFE::GetMask(wRef);
  for (int wEmp : {1, 2}) {
    const std::string e = std::to_string(wEmp);
    const std::string wDe = " from OKA_EMP_TMOVENT m join ";
    auto wSel = [&](const std::string& prColunas, const std::string& prTabela) {
      return "select m.BDNUMDOCINI, " + prColunas + wDe + prTabela + " r on (r.BDCODEMP = m.BDCODEMP and r.BDCHAVE = "
             "m.BDCHAVE) where m.BDCODEMP = " + e;
    };
    EXPECT_EQ(Linhas(wSel("r.BDINDFRETE, r.BDVLRFRETE, r.BDVLRSEGURO, r.BDVLROUTDESP, r.BDVLRTOTPIS, r.BDVLRTOTCOFINS, "
                          "r.BDVLRABATNT, r.BDVLRICMS_UF_REM", "OKA_EMP_TC100ENT")),
              (std::vector<std::string>{"500|10|10|2,5|3|16,5|76|4|7", "501|10|10|2,5|3|16,5|76|4|7"}))
        << e;
    EXPECT_EQ(Linhas(wSel("r.BDORDEMIC, r.BDDESCCOMPIC", "OKA_EMP_TMOVENTINFCOM")),
              (std::vector<std::string>{"500|1|Pedido 123 entregue no depósito", "501|1|Pedido 123 entregue no depósito"}))
        << e;
    EXPECT_EQ(Linhas(wSel("r.BDORDEMIC, r.BDORDEMDOCFREF, r.BDCODDOCFIS, r.BDCHAVENFE", "OKA_EMP_TMOVENTDOCFREF")),
              (std::vector<std::string>{"500|1|1|21|" + wMasc, "501|1|1|21|" + wMasc}))
        << e;
    EXPECT_EQ(Linhas(wSel("r.BDVLRBC, r.BDALIQFPAS, r.BDVLRFPAS, r.BDALIQFUNRURAL, r.BDVLRFUNRURAL", "OKA_EMP_TMOVENTFUNRURAL")),
              (std::vector<std::string>{"500|1000|0,2|2|1,3|13", "501|1000|0,2|2|1,3|13"}))
        << e;
    EXPECT_EQ(Linhas(wSel("r.BDORDEMOPIMP, r.BDCODDOCIMP, r.BDNUMDOCIMP, r.BDNUMDRAW, r.BDVLRPAGOPIS, r.BDVLRPAGOCOFINS",
                          "OKA_EMP_TMOVENTOPIMP")),
              (std::vector<std::string>{"500|1|0|2401234567|20240001|16,5|76", "501|1|0|2401234567|20240001|16,5|76"}))
        << e;
  }
}

// The company's own note to a customer: its C100 row, its complementary information and reference
// go through the exits' import session and are stored with the exit; the DIFAL total of an exit is
// the destination's share, 0 when only the sender's is given. Twice for company 1 (the second run's
// copy of the exit leaves the session), once for company 2.
TEST_F(XMLImportNFeSped, ExitComplementsGoThroughTheSessionAndAreStoredWithTheExit) {
  const std::string wRef = ChaveNota("98765432000279", 78);
  TConteudo c;
  c.Totais = "<vFrete>5.00</vFrete><vPIS>16.50</vPIS><vCOFINS>76.00</vCOFINS><vICMSUFRemet>9.00</vICMSUFRemet>"
             "<vNF>1000.00</vNF>";
  c.InfAdic = "<infAdic><infCpl>Venda  a prazo</infCpl></infAdic>";
  c.Referencias = Referencia(wRef);
  for (const auto& [wEmp, wRun] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}}) {
    TXMLImportNFe* i = Importa(wEmp, {NotaSped(wEmp == 1 ? cEmpresa : cOutra, cFornecedor, 700, c)});
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->GetVlrDifalTotal(), Currency()) << wEmp << " " << wRun;
    ConfereLivros();
  }
  auto wSel = [&](const std::string& prColunas, const std::string& prTabela) {
    return "select m.BDCODEMP, m.BDNUMDOCINI, " + prColunas + " from OKA_EMP_TMOVSAI m join " + prTabela +
           " r on (r.BDCODEMP = m.BDCODEMP and r.BDCHAVE = m.BDCHAVE)";
  };
  EXPECT_EQ(Linhas(wSel("r.BDVLRFRETE, r.BDVLRTOTPIS, r.BDVLRTOTCOFINS, r.BDVLRICMS_UF_REM", "OKA_EMP_TC100SAI")),
            (std::vector<std::string>{"1|700|5|16,5|76|9", "2|700|5|16,5|76|9"}));
  EXPECT_EQ(Linhas(wSel("r.BDORDEMIC, r.BDDESCCOMPIC", "OKA_EMP_TMOVSAIINFCOM")),
            (std::vector<std::string>{"1|700|1|Venda a prazo", "2|700|1|Venda a prazo"}));
  const std::string wMasc = TChaveNFE::GetMask(wRef);
  // The model of the key is translated (the session table has no column for its text).
  EXPECT_EQ(Linhas(wSel("r.BDORDEMIC, r.BDORDEMDOCFREF, r.BDCODDOCFIS, r.BDCHAVENFE", "OKA_EMP_TMOVSAIDOCFREF")),
            (std::vector<std::string>{"1|700|1|1|21|" + wMasc, "2|700|1|1|21|" + wMasc}));
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSAI"), (std::vector<std::string>{"2"}));
}

// Notes of one run of company 1, each showing one rule; the DIFAL total is the one of the last note
// read, here a note without totals.
TEST_F(XMLImportNFeSped, EachNoteGetsTheComplementsItsContentAsks) {
  const std::string wRef1 = ChaveNota("98765432000279", 81), wRef2 = ChaveNota("98765432000279", 82);
  const std::string w300(300, 'x');
  struct TCaso {
    int Numero;
    TConteudo Conteudo;
    std::vector<std::string> C100, C110, C113, FunRural;
  };
  auto wCom = [](auto prAltera) {
    TConteudo c;
    prAltera(c);
    return c;
  };
  const std::vector<TCaso> wCasos = {
      // No ICMSTot: no C100 row (the other complements still come).
      {601, wCom([](TConteudo& c) {
         c.Totais = "-";
         c.InfAdic = "<infAdic><infCpl>Sem totais</infCpl></infAdic>";
       }),
       {}, {"601|1|Sem totais"}, {}, {}},
      // A 300-character text is stored whole.
      {602, wCom([&](TConteudo& c) { c.InfAdic = "<infAdic><infCpl>" + w300 + "</infCpl></infAdic>"; }),
       {"602|0|0|0"}, {"602|1|" + w300}, {}, {}},
      // The tax authority's text alone becomes the text.
      {603, wCom([](TConteudo& c) { c.InfAdic = "<infAdic><infAdFisco>Regime  especial</infAdFisco></infAdic>"; }),
       {"603|0|0|0"}, {"603|1|Regime especial"}, {}, {}},
      // Two references, each its own order; no complementary information: no C110 and no C113.
      {604, wCom([&](TConteudo& c) {
         c.InfAdic = "<infAdic><infCpl>Duas</infCpl></infAdic>";
         c.Referencias = Referencia(wRef1) + Referencia("ABC") + Referencia(wRef2);
       }),
       {"604|0|0|0"}, {"604|1|Duas"},
       {"604|1|" + TChaveNFE::GetMask(wRef1), "604|2|" + TChaveNFE::GetMask(wRef2)}, {}},
      {605, wCom([&](TConteudo& c) { c.Referencias = Referencia(wRef1); }), {"605|0|0|0"}, {}, {}, {}},
      // Funrural on its own base; without base and note total nothing is written.
      {606, wCom([](TConteudo& c) {
         c.RetTrib = "<retTrib><vBCRetPrev>500.00</vBCRetPrev><vRetPrev>11.00</vRetPrev></retTrib>";
       }),
       {"606|0|0|0"}, {}, {}, {"606|500|0,2|1|2|10"}},
      {607, wCom([](TConteudo& c) {
         c.Totais = "<vNF>0.00</vNF>";
         c.RetTrib = "<retTrib><vRetPrev>11.00</vRetPrev></retTrib>";
       }),
       {"607|0|0|0"}, {}, {}, {}},
  };
  std::vector<std::string> wNotas;
  for (const auto& k : wCasos) wNotas.push_back(NotaSped(cFornecedor, cEmpresa, k.Numero, k.Conteudo));
  TXMLImportNFe* i = Importa(1, wNotas);
  ASSERT_NE(i, nullptr);
  ConfereLivros();
  auto wSel = [&](const std::string& prColunas, const std::string& prTabela) {
    return "select m.BDNUMDOCINI, " + prColunas + " from OKA_EMP_TMOVENT m join " + prTabela +
           " r on (r.BDCODEMP = m.BDCODEMP and r.BDCHAVE = m.BDCHAVE) where m.BDCODEMP = 1";
  };
  std::vector<std::string> wC100, wC110, wC113, wFun;
  for (const auto& k : wCasos) {
    wC100.insert(wC100.end(), k.C100.begin(), k.C100.end());
    wC110.insert(wC110.end(), k.C110.begin(), k.C110.end());
    wC113.insert(wC113.end(), k.C113.begin(), k.C113.end());
    wFun.insert(wFun.end(), k.FunRural.begin(), k.FunRural.end());
  }
  for (auto* v : {&wC100, &wC110, &wC113, &wFun}) std::sort(v->begin(), v->end());
  EXPECT_EQ(Linhas(wSel("coalesce(r.BDVLRFRETE, 0), coalesce(r.BDVLRTOTPIS, 0), coalesce(r.BDVLRICMS_UF_REM, 0)",
                        "OKA_EMP_TC100ENT")),
            wC100);
  EXPECT_EQ(Linhas(wSel("r.BDORDEMIC, r.BDDESCCOMPIC", "OKA_EMP_TMOVENTINFCOM")), wC110);
  EXPECT_EQ(Linhas(wSel("r.BDORDEMDOCFREF, r.BDCHAVENFE", "OKA_EMP_TMOVENTDOCFREF")), wC113);
  EXPECT_EQ(Linhas(wSel("r.BDVLRBC, r.BDALIQFPAS, r.BDVLRFPAS, r.BDALIQFUNRURAL, r.BDVLRFUNRURAL",
                        "OKA_EMP_TMOVENTFUNRURAL")),
            wFun);
}

// A company without an EFD ICMS/IPI configuration keeps the complementary information of its notes
// but no referenced keys.
TEST_F(XMLImportNFeSped, NoReferencedKeysWithoutAnEfdConfiguration) {
  SQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = NULL WHERE BDCODEMP = 2");
  TConteudo c;
  c.InfAdic = "<infAdic><infCpl>Com referência</infCpl></infAdic>";
  c.Referencias = Referencia(ChaveNota("98765432000279", 90));
  for (int wEmp : {2, 1}) {
    TXMLImportNFe* i = Importa(wEmp, {NotaSped(cFornecedor, wEmp == 1 ? cEmpresa : cOutra, 800, c)});
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->GetListaChavesReferenciadas()->Count(), wEmp == 1 ? 1 : 0);
    ConfereLivros();
  }
  EXPECT_EQ(Linhas("select BDCODEMP, BDDESCCOMPIC from OKA_EMP_TMOVENTINFCOM"),
            (std::vector<std::string>{"1|Com referência", "2|Com referência"}));
  EXPECT_EQ(Linhas("select BDCODEMP, BDORDEMDOCFREF from OKA_EMP_TMOVENTDOCFREF"), (std::vector<std::string>{"1|1"}));
}

}  // namespace XMLImportNFeSpedTest_
