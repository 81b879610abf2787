// "escrita importar nfe" over notes as real issuers write them: freight, insurance, other expenses,
// IPI, ST and discounts spread over the lines, several CFOP on one note, the freight mode. What is
// stored is compared with the document: the note's value is its vNF, its item lines add up to it,
// its installment holds it. A second run and another company; ledger and orphan checks after each.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uUtilImportacao_Variantes_Treeview.h"
#include "import/nfe/uImportacaoMovEntSaiWebNFeMGR.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/sped/uImportacaoSpedSemTela.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "app/ComandoTeste.h"
#include "support/NFeTeste.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/uEditData.h"
#include "support/ConsultaTeste.h"
#include "support/BancoTeste.h"
#include "support/Desassistido.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/OrfaosDocumentos.h"
#include "support/PortalNFeTeste.h"
#include "support/ChaveAcessoTeste.h"

namespace escrita {
namespace ImportarNFeValoresComandoTest_ {

using namespace teste::nfe;

class ImportarNFeValoresComando : public teste::TComandoTeste {
protected:

  std::vector<std::string> Linhas(const std::string& prSQL) {
    return teste::LinhasTextoColunas(FBanco.Conexao(), prSQL);
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  void DuasEmpresas() { ASSERT_EQ(teste::DuasEmpresasComando(FBanco), ""); }
  // Both companies add the freight to the accounting value, as the document's value holds it (the
  // command line registers companies without the setting).
  void EmpresasSomamFrete() {
    FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDSOMFREVLRCONTAB = 'TRUE' WHERE BDCODEMP IN (1, 2)");
  }
  // An amount as text of two places ("347.28").
  static std::string Texto(const std::string& prExpr) {
    return "cast(cast(" + prExpr + " as numeric(18, 2)) as varchar(24))";
  }
  // Per stored entry of the company: number, note value, its item lines' accounting values summed,
  // its product lines' count, its installments' value summed, its freight mode.
  std::vector<std::string> Entradas(int prEmp) {
    return Linhas("select h.BDNUMDOCINI, " + Texto("h.BDVALORNOTA") + ", " +
                  Texto("(select sum(i.BDVLRCONTAB) from OKA_EMP_TMOVENTITENS i where i.BDCODEMP = h.BDCODEMP and "
                        "i.BDCHAVE = h.BDCHAVE)") +
                  ", (select count(*) from OKA_EMP_TMOVPROENT p where p.BDCODEMP = h.BDCODEMP and p.BDCHAVE = h.BDCHAVE), " +
                  Texto("(select sum(x.BDVALORPAR) from OKA_EMP_TMOVENTPAR x where x.BDCODEMP = h.BDCODEMP and "
                        "x.BDCHAVE = h.BDCHAVE)") +
                  ", h.BDCIFFOB from OKA_EMP_TMOVENT h where "
                  "h.BDCODEMP = " + std::to_string(prEmp) + " order by 1");
  }
};

// Notes whose value holds more than their products, each with its freight mode: stored with its
// vNF as the note's value, its item lines adding up to it, its installment of that value and the
// freight mode the note gives (0 by the issuer, 1 by the recipient, 2 by a third party, 9 none);
// a second run adds nothing; the other company gets the same rows.
TEST_F(ImportarNFeValoresComando, TheNoteValueIsItsVNFTheItemLinesAddUpToItAndTheFreightModeIsKept) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  EmpresasSomamFrete();
  struct TCaso {
    const char* Nome;
    int ModFrete;
    std::vector<TLinhaNota> Linhas;
  };
  const std::vector<TCaso> cCasos = {
      {"frete e IPI", 0, {{"5102", 20000, 1000, 0, 0, 0, 2000, 0}, {"5102", 9464, 1000, 0, 0, 0, 1264, 0}}},
      {"IPI de importação", 1, {{"5102", 8466419, 0, 0, 0, 0, 1103649, 0}}},
      {"seguro, outras e desconto", 2, {{"5102", 100000, 0, 250, 300, 1500, 0, 0}, {"5101", 50000, 0, 0, 0, 500, 0, 0}}},
      {"ST e frete", 9, {{"5401", 30000, 1500, 0, 0, 0, 0, 4200}, {"5102", 10000, 0, 0, 0, 0, 0, 0}}},
  };
  std::string s;
  for (int wEmp : {1, 2}) {
    const auto wPasta = FPasta / ("empresa" + std::to_string(wEmp));
    std::vector<std::string> wEsperado;
    int n = 0;
    for (const auto& c : cCasos) {
      TNota t;
      t.Numero = ++n;
      t.Dest = wEmp == 1 ? cEmpresa : cOutra;
      t.Linhas = c.Linhas;
      t.ModFrete = c.ModFrete;
      Grava(wPasta / ("nfe-" + std::to_string(n) + ".xml"), TextoNota(t));
      const std::string v = Dinheiro(ValorNota(t));
      wEsperado.push_back(std::to_string(n) + "|" + v + "|" + v + "|" + std::to_string(c.Linhas.size()) + "|" + v + "|" +
                          std::to_string(c.ModFrete));
    }
    for (int wVez : {1, 2}) {
      EXPECT_EQ(Escrita("importar nfe --empresa " + std::to_string(wEmp) + " " + teste::EmAspasShell(wPasta.string()), s), 0)
          << s;
      EXPECT_EQ(Entradas(wEmp), wEsperado) << "empresa " << wEmp << ", vez " << wVez << "\n" << s;
      ConfereLivros();
    }
  }
}

// A note of the homologation environment, beside a good one: refused whole with a line naming its
// key, nothing of it stored (no entry, no participant, no product); the good one stored. Again:
// the same.
TEST_F(ImportarNFeValoresComando, AHomologationNoteIsRefusedNamingItsKeyAndStoresNothing) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  TNota h;
  h.Numero = 7;
  h.Emit = "45678901000175";
  h.TpAmb = 2;
  h.Linhas = {{"5102", 12345, 0, 0, 0, 0, 0, 0}};
  TNota b;
  b.Numero = 8;
  b.Linhas = {{"5102", 10000, 0, 0, 0, 0, 0, 0}};
  Grava(FPasta / "a-homologacao.xml", TextoNota(h));
  Grava(FPasta / "b-boa.xml", TextoNota(b));
  std::string s;
  for (int wVez : {1, 2}) {
    EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(FPasta.string()), s), 1) << s;
    EXPECT_NE(s.find("recusados: 1\n"), std::string::npos) << s;
    EXPECT_NE(s.find(ChaveAcesso(h.Emit, h.Numero)), std::string::npos) << s;
    EXPECT_EQ(Linhas("select BDNUMDOCINI, " + Texto("BDVALORNOTA") + " from OKA_EMP_TMOVENT order by 1"),
              std::vector<std::string>{"8|100.00"})
        << "vez " << wVez << "\n" << s;
    EXPECT_EQ(Linhas("select count(*) from TTERCEIRO t where replace(replace(replace(t.BDCGCTER, '.', ''), '/', ''), "
                     "'-', '') = '45678901000175'"),
              std::vector<std::string>{"0"});
    ConfereLivros();
  }
}

// The file of the period: each C100 carries the note's vNF as VL_DOC and its freight mode as
// IND_FRT (0, 1, 2 as the notes say); the file passes the structural check.
TEST_F(ImportarNFeValoresComando, TheExportedC100CarriesTheNoteValueAndItsFreightIndicator) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  EmpresasSomamFrete();
  const std::vector<std::pair<int, TLinhaNota>> cNotas = {
      {0, {"5102", 20000, 1000, 0, 0, 0, 2000, 0}}, {1, {"5102", 8466419, 0, 0, 0, 0, 1103649, 0}},
      {2, {"5102", 100000, 0, 250, 300, 1500, 0, 0}}};
  std::vector<std::string> wEsperado;
  int n = 0;
  for (const auto& [wModFrete, wLinha] : cNotas) {
    TNota t;
    t.Numero = ++n;
    t.ModFrete = wModFrete;
    t.Linhas = {wLinha};
    Grava(FPasta / "notas" / ("nfe-" + std::to_string(n) + ".xml"), TextoNota(t));
    std::string v = Dinheiro(ValorNota(t));
    v[v.find('.')] = ',';
    wEsperado.push_back(std::to_string(n) + "|" + v + "|" + std::to_string(wModFrete));
  }
  std::string s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
  ConfereLivros();
  ASSERT_EQ(Escrita(std::string("empresa sped-icms-ipi --codigo 1 --desde 202301") + teste::cOpcoesObrigacoes, s), 0) << s;
  {
    std::unique_ptr<TDAOFactory> d(
        TDAOFactory::Create(nullptr, "dmYKCadastro", "tbNaturezaOperacao", "OKA_BASE_TNATOP", 0, tpTable, ""));
    d->CommandText("select * from OKA_BASE_TNATOP where BDCODNAT = 1102000");
    if (d->IsEmpty()) d->Append();
    else d->Edit();
    d->FN("BDCODNAT").SetAsInteger(1102000);
    d->FN("BDNOMENAT").SetAsString("Compra para revenda");
    d->Post();
  }
  ASSERT_EQ(teste::ApuraMesComando(FBanco, 1, "2024-03-01", "2024-03-31", s), 0) << s;
  const auto wArquivo = FPasta / "efd.txt";
  ASSERT_EQ(Escrita("exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                        teste::EmAspasShell(wArquivo.string()),
                    s),
            0)
      << s;
  std::ifstream f(wArquivo, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string wTexto = ss.str();
  EXPECT_EQ(teste::ProblemasEstruturaEfd(wTexto), std::vector<std::string>{}) << wTexto;
  std::vector<std::string> wC100;
  for (const auto& l : teste::LinhasEfd(wTexto)) {
    if (l.rfind("|C100|", 0) != 0) continue;
    std::vector<std::string> c;
    std::stringstream ls(l);
    for (std::string x; std::getline(ls, x, '|');) c.push_back(x);
    ASSERT_GT(c.size(), 17u) << l;
    wC100.push_back(c[8] + "|" + c[12] + "|" + c[17]);  // NUM_DOC, VL_DOC, IND_FRT
  }
  EXPECT_EQ(wC100, wEsperado) << wTexto;
}

// An interstate sale to a final consumer outside the ICMS: the note's shares of the destination
// state (FCP and ICMS) and of the sender's are stored on the exit's header and its C101 row, a
// second run keeps them once; the file of the month carries them as C101 right under the note's
// C100; the same note brought by an EFD file into the other company stores the same values.
TEST_F(ImportarNFeValoresComando, TheInterstateSharesOfASaleToAFinalConsumerAreStoredAndExportedAsC101) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  TNota t;
  t.Numero = 41;
  t.Emit = cEmpresa;
  t.Dest = "22333444000505";
  t.CMunDest = "3106200";
  t.XMunDest = "Belo Horizonte";
  t.UFDest = "MG";
  t.ConsumidorFinal = true;
  t.Linhas = {{"6108", 60000, 0, 0, 0, 0, 0, 0}, {"6108", 40000, 0, 0, 0, 0, 0, 0}};
  t.FCPUFDest = 2000;
  t.ICMSUFDest = 6000;
  t.ICMSUFRemet = 1500;
  Grava(FPasta / "notas" / "difal.xml", TextoNota(t));
  auto Valores = [&](int prEmp) {
    const std::string e = std::to_string(prEmp);
    return Linhas("select 'capa', h.BDNUMDOCINI, " + Texto("h.BDVLR_FCP_UF_DEST") + ", " + Texto("h.BDVLRICMS_UF_DEST") +
                  ", " + Texto("h.BDVLRICMS_UF_REM") + " from OKA_EMP_TMOVSAI h where h.BDCODEMP = " + e +
                  " union all select 'C101', h.BDNUMDOCINI, " + Texto("c.BDVLR_FCP_UF_DEST") + ", " +
                  Texto("c.BDVLRICMS_UF_DEST") + ", " + Texto("c.BDVLRICMS_UF_REM") +
                  " from OKA_EMP_TMOVSAI h join OKA_EMP_TC100SAI c on c.BDCODEMP = h.BDCODEMP and c.BDCHAVE = h.BDCHAVE "
                  "where h.BDCODEMP = " + e + " order by 1, 2");
  };
  const std::vector<std::string> wEsperado = {"C101|41|20.00|60.00|15.00", "capa|41|20.00|60.00|15.00"};
  std::string s;
  for (int wVez : {1, 2}) {
    ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
    EXPECT_EQ(Valores(1), wEsperado) << "vez " << wVez << "\n" << s;
    ConfereLivros();
  }
  const std::string wTexto = teste::EfdIcmsIpiDoMesComando(FBanco, 1, "2024-03-01", "2024-03-31", FPasta / "efd.txt", s);
  ASSERT_FALSE(wTexto.empty()) << s;
  EXPECT_EQ(teste::ProblemasEstruturaEfd(wTexto), std::vector<std::string>{}) << wTexto;
  std::vector<std::string> wC10x;
  for (const auto& l : teste::LinhasEfd(wTexto))
    if (l.rfind("|C1", 0) == 0) wC10x.push_back(l.substr(0, 6) == "|C101|" ? l : l.substr(0, 6));
  EXPECT_EQ(wC10x, (std::vector<std::string>{"|C100|", "|C101|20,00|60,00|15,00|", "|C190|"})) << wTexto;

  // The same sale as the other company's EFD file tells it (its own exit: C100, C101, C190).
  const std::string wChave = ChaveAcesso(cOutra, 41);
  std::vector<std::string> wSped = {
      "|0000|017|0|01032024|31032024|OUTRA|" + std::string(cOutra) + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|C1|CONSUMIDOR DE TESTE|1058|22333444000505|||3106200||RUA DAS FLORES|100||CENTRO|",
      "|0990|3|",
      "|C001|0|",
      "|C100|1|0|C1|55|00|1|41|" + wChave + "|05032024|05032024|1000,00|1|0|0|1000,00|9|0|0|0|1000,00|180,00|0|0|0|0|0|0|0|",
      "|C101|20,00|60,00|15,00|",
      "|C190|000|6108|18,00|1000,00|1000,00|180,00|0|0|0|0||",
      "|C990|5|"};
  wSped.push_back("|9999|" + std::to_string(wSped.size() + 1) + "|");
  {
    std::ofstream o(FPasta / "sped.txt", std::ios::binary);
    for (const auto& l : wSped) o << l << "\r\n";
  }
  for (int wVez : {1, 2}) {
    ASSERT_EQ(Escrita("importar sped --empresa 2 " + teste::EmAspasShell((FPasta / "sped.txt").string()), s), 0) << s;
    EXPECT_EQ(Valores(2), wEsperado) << "vez " << wVez << "\n" << s;
    ConfereLivros();
  }
}

// An EFD file of exits of each company whose only interstate shares are a transport's (D101): the
// header of that CT-e takes them from its D100 row as it is stored, and the NF-e beside it (a C100
// without C101) keeps none; the same by a second run and in the other company.
TEST_F(ImportarNFeValoresComando, TheInterstateSharesOfATransportGivenByD101AreStoredOnItsHeader) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  auto Arquivo = [](const std::string& prCNPJ) {
    const std::string wCTe = teste::ComDigitoChave("352403" + prCNPJ + "57001000000077112345678");
    std::vector<std::string> a = {
        "|0000|017|0|01032024|31032024|EMPRESA|" + prCNPJ + "||SP|123|3550308||A|1|",
        "|0001|0|",
        "|0150|C1|CONSUMIDOR DE TESTE|1058|22333444000505|||3106200||RUA DAS FLORES|100||CENTRO|",
        "|0990|3|",
        "|C001|0|",
        "|C100|1|0|C1|55|00|1|43|" + ChaveAcesso(prCNPJ, 43) +
            "|05032024|05032024|500,00|1|0|0|500,00|9|0|0|0|500,00|60,00|0|0|0|0|0|0|0|",
        "|C190|000|6108|12,00|500,00|500,00|60,00|0|0|0|0||",
        "|C990|4|",
        "|D001|0|",
        "|D100|1|0|C1|57|00|1||77|" + wCTe + "|10032024|10032024|0||300,00|0|0|300,00|300,00|36,00|0|||3550308|3106200|",
        "|D101|6,00|18,00|4,50|",
        "|D190|000|6353|12,00|300,00|300,00|36,00|0||",
        "|D990|5|"};
    a.push_back("|9999|" + std::to_string(a.size() + 1) + "|");
    return a;
  };
  // Per stored exit: its model, the header's three shares and its D100 row's.
  auto Valores = [&](int prEmp) {
    return Linhas("select h.BDMODELO, " + Texto("h.BDVLR_FCP_UF_DEST") + ", " + Texto("h.BDVLRICMS_UF_DEST") + ", " +
                  Texto("h.BDVLRICMS_UF_REM") + ", " + Texto("d.BDVLR_FCP_UF_DEST") + ", " +
                  Texto("d.BDVLRICMS_UF_DEST") + ", " + Texto("d.BDVLRICMS_UF_REM") +
                  " from OKA_EMP_TMOVSAI h left join OKA_EMP_TD100SAI d on d.BDCODEMP = h.BDCODEMP and "
                  "d.BDCHAVE = h.BDCHAVE where h.BDCODEMP = " + std::to_string(prEmp) + " order by 1");
  };
  // The note without C101 has 0 shares on its header, as by its XML.
  const std::vector<std::string> wEsperado = {"55|0.00|0.00|0.00|-|-|-", "57|6.00|18.00|4.50|6.00|18.00|4.50"};
  std::string s;
  for (const auto& [wEmp, wCNPJ] : {std::pair<int, const char*>{1, cEmpresa}, {2, cOutra}}) {
    {
      std::ofstream o(FPasta / "sped.txt", std::ios::binary);
      for (const auto& l : Arquivo(wCNPJ)) o << l << "\r\n";
    }
    for (int wVez : {1, 2}) {
      ASSERT_EQ(Escrita("importar sped --empresa " + std::to_string(wEmp) + " " +
                            teste::EmAspasShell((FPasta / "sped.txt").string()),
                        s),
                0)
          << s;
      EXPECT_EQ(Valores(wEmp), wEsperado) << "empresa " << wEmp << ", vez " << wVez << "\n" << s;
      ConfereLivros();
    }
  }
}

// The interstate shares of a sale as the test above stores it, changed afterwards: typed again on the
// exit's C100 screen (changed, emptied, partly given, then the C100 row deleted), and the note
// imported again with other shares and without them (which keeps the stored exit as it is). The
// header's shares, which the month's DIFAL and FCP read, follow the C100 row each time: by the
// header, the C101 of the file, the debits of the destination state's E310 and the document's E316
// after the month is assessed again.
TEST_F(ImportarNFeValoresComando, TheHeaderSharesFollowTheirC100RowWhenTheScreenOrAnotherImportChangesOrRemovesThem) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  std::string s;
  ASSERT_EQ(Escrita(std::string("empresa sped-icms-ipi --codigo 1 --desde 202301") + teste::cOpcoesObrigacoes, s), 0) << s;
  // The configuration generates the E316 of each document to a state without the company's
  // registration (MG): table 5.4's obligation codes come with the database, MG's revenue codes as the
  // office's table holds them.
  auto& c = FBanco.Conexao();
  teste::InstalaConfiguracoesPadraoApuracao(c);
  c.ExecSQL("INSERT INTO TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) SELECT 601, 'DIFAL por operação', "
            "'100102', BDCODUF FROM TUF WHERE BDSIGLAUF = 'MG'");
  c.ExecSQL("INSERT INTO TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) SELECT 602, 'FCP por operação', "
            "'100129', BDCODUF FROM TUF WHERE BDSIGLAUF = 'MG'");
  c.ExecSQL("UPDATE OKA_BASE_TCONFICMSSPED SET BDGERARE316AUT = 'TRUE' WHERE BDCODCONFICMSSPED = 1");
  TNota t;
  t.Numero = 42;
  t.Emit = cEmpresa;
  t.Dest = "22333444000505";
  t.CMunDest = "3106200";
  t.XMunDest = "Belo Horizonte";
  t.UFDest = "MG";
  t.ConsumidorFinal = true;
  t.Linhas = {{"6108", 60000, 0, 0, 0, 0, 0, 0}, {"6108", 40000, 0, 0, 0, 0, 0, 0}};
  t.FCPUFDest = 2000;
  t.ICMSUFDest = 6000;
  t.ICMSUFRemet = 1500;
  auto Importa = [&](const TNota& n) {
    std::filesystem::remove_all(FPasta / "notas");
    Grava(FPasta / "notas" / "difal.xml", TextoNota(n));
    EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
  };
  // The header's shares, the C101 rows the file carries, MG's E310 debits of DIFAL and FCP and the
  // E316 of the document (obligation, value, revenue code).
  auto Estado = [&]() {
    std::vector<std::string> r = Linhas("select 'capa', " + Texto("h.BDVLR_FCP_UF_DEST") + ", " +
                                        Texto("h.BDVLRICMS_UF_DEST") + ", " + Texto("h.BDVLRICMS_UF_REM") +
                                        " from OKA_EMP_TMOVSAI h where h.BDCODEMP = 1");
    EXPECT_EQ(teste::ApuraMesComando(FBanco, 1, "2024-03-01", "2024-03-31", s), 0) << s;
    const auto wArquivo = FPasta / "efd.txt";
    EXPECT_EQ(Escrita("exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                          teste::EmAspasShell(wArquivo.string()),
                      s),
              0)
        << s;
    std::ifstream f(wArquivo, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_EQ(teste::ProblemasEstruturaEfd(ss.str()), std::vector<std::string>{}) << ss.str();
    std::string wUF;
    for (const auto& l : teste::LinhasEfd(ss.str())) {
      std::vector<std::string> c;
      std::stringstream ls(l.substr(1));
      for (std::string x; std::getline(ls, x, '|');) c.push_back(x);
      if (c.at(0) == "C101") r.push_back(l);
      if (c.at(0) == "E300") wUF = c.at(1);
      if (c.at(0) == "E310" && wUF == "MG" && c.size() > 13) r.push_back("E310 MG|" + c[3] + "|" + c[13]);
      if (c.at(0) == "E316" && c.size() > 4) r.push_back("E316 " + wUF + "|" + c[1] + "|" + c[2] + "|" + c[4]);
    }
    ConfereLivros();
    return r;
  };
  Importa(t);
  EXPECT_EQ(Estado(), (std::vector<std::string>{"capa|20.00|60.00|15.00", "|C101|20,00|60,00|15,00|",
                                                "E310 MG|60,00|20,00", "E316 MG|003|60,00|100102",
                                                "E316 MG|006|20,00|100129"}))
      << s;

  // The C100 screen of the stored exit: the three shares typed again, then emptied.
  TComponent wDono(nullptr);
  auto* C = TOKA_EMP_TC100SAIMGR::CreateMgr(&wDono, true);
  auto* wFCP = new TEdit_Numerico_Padrao_KVT(&wDono);
  auto* wDest = new TEdit_Numerico_Padrao_KVT(&wDono);
  auto* wRem = new TEdit_Numerico_Padrao_KVT(&wDono);
  C->SetVLR_FCP_UF_DEST_MGR(wFCP);
  C->SetVLRICMS_UF_DEST_MGR(wDest);
  C->SetVLRICMS_UF_REM_MGR(wRem);
  auto Tela = [&](const char* prFCP, const char* prDest, const char* prRem) {
    C->CommandText("select * from OKA_EMP_TC100SAI where BDCODEMP = 1");
    ASSERT_EQ(C->RecordCount(), 1);
    C->CarregarDados();
    wFCP->SetText(prFCP);
    wDest->SetText(prDest);
    wRem->SetText(prRem);
    C->SetDados();
    C->Post();
  };
  ASSERT_NO_FATAL_FAILURE(Tela("25,00", "70,00", "17,50"));
  const std::vector<std::string> wTela = {"capa|25.00|70.00|17.50", "|C101|25,00|70,00|17,50|", "E310 MG|70,00|25,00",
                                          "E316 MG|003|70,00|100102", "E316 MG|006|25,00|100129"};
  EXPECT_EQ(Estado(), wTela) << s;
  // The note imported again, with other shares and then without them: the stored exit is kept as it
  // is (an import never rewrites the C100 of a stored document), its header still equal to its row.
  t.FCPUFDest = 3000, t.ICMSUFDest = 9000, t.ICMSUFRemet = 0;
  Importa(t);
  EXPECT_EQ(Estado(), wTela) << s;
  t.FCPUFDest = t.ICMSUFDest = t.ICMSUFRemet = 0;
  Importa(t);
  EXPECT_EQ(Estado(), wTela) << s;
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"), std::vector<std::string>{"1"});
  // Emptied on the screen: zero shares, no C101 and no DIFAL or FCP of MG in the month.
  ASSERT_NO_FATAL_FAILURE(Tela("", "", ""));
  EXPECT_EQ(Estado(), (std::vector<std::string>{"capa|0.00|0.00|0.00"})) << s;
  ASSERT_NO_FATAL_FAILURE(Tela("0,00", "12,34", ""));
  EXPECT_EQ(Estado(), (std::vector<std::string>{"capa|0.00|12.34|0.00", "|C101|0,00|12,34|0,00|", "E310 MG|12,34|0,00",
                                                "E316 MG|003|12,34|100102"}))
      << s;
  // The C100 row deleted: the header keeps none of the shares it took from it.
  C->CommandText("select * from OKA_EMP_TC100SAI where BDCODEMP = 1");
  ASSERT_EQ(C->RecordCount(), 1);
  C->Delete();
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TC100SAI where BDCODEMP = 1"), std::vector<std::string>{"0"});
  EXPECT_EQ(Estado(), (std::vector<std::string>{"capa|-|-|-"})) << s;
}

// A note with one value outside the NF-e layout (a CFOP that is none, an amount negative, empty or
// unreadable), beside a good one: refused whole with its reason and key, counted once, nothing of
// it stored (no entry, no participant); the good one stored; a second run the same. A unit of six
// characters, as the layout allows, is kept as it is; a longer one, or a longer product text, cut.
TEST_F(ImportarNFeValoresComando, ANoteWithAValueOutsideTheLayoutIsRefusedWholeAndOneWithinItIsKept) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  struct TCaso {
    const char* Nome;
    const char* De;
    std::string Para;
    const char* Motivo;  // empty: the note is within the layout and stored
  };
  const std::vector<TCaso> cCasos = {
      {"unidade de seis caracteres", "<uCom>UN</uCom>", "<uCom>PACOTE</uCom>", ""},
      {"CFOP com letra", "<CFOP>5102</CFOP>", "<CFOP>51x2</CFOP>", "CFOP \"51x2\""},
      {"CFOP de cinco dígitos", "<CFOP>5102</CFOP>", "<CFOP>51020</CFOP>", "CFOP \"51020\""},
      {"valor negativo", "<vProd>123.45</vProd>", "<vProd>-123.45</vProd>", "vProd \"-123.45\""},
      {"valor ilegível", "<vProd>123.45</vProd>", "<vProd>12O,45</vProd>", "vProd \"12O,45\""},
      {"valor vazio", "<vProd>123.45</vProd>", "<vProd></vProd>", "vProd \"\""},
      {"total negativo", "<vNF>123.45</vNF>", "<vNF>-123.45</vNF>", "vNF \"-123.45\""},
      // Texts beyond their size are cut to their columns, as every text of a note.
      {"descrição além de 120 caracteres", "<xProd>Produto 1</xProd>", "<xProd>" + std::string(121, 'X') + "</xProd>",
       ""},
      {"unidade de sete caracteres", "<uCom>UN</uCom>", "<uCom>PACOTES</uCom>", ""},
  };
  int n = 0;
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    const auto wPasta = FPasta / ("caso" + std::to_string(++n));
    TNota t;
    t.Numero = 100 + n;
    const std::string wEmit = teste::ComDigitosCNPJ("45678901" + std::to_string(1000 + n));
    t.Emit = wEmit.c_str();
    t.Linhas = {{"5102", 12345, 0, 0, 0, 0, 0, 0}};
    std::string x = TextoNota(t);
    ASSERT_NE(x.find(c.De), std::string::npos);
    x.replace(x.find(c.De), std::strlen(c.De), c.Para);
    TNota b;
    b.Numero = 200 + n;
    b.Linhas = {{"5102", 10000, 0, 0, 0, 0, 0, 0}};
    Grava(wPasta / "a-nota.xml", x);
    Grava(wPasta / "b-boa.xml", TextoNota(b));
    const bool wRecusa = *c.Motivo != 0;
    std::string s;
    for (int wVez : {1, 2}) {
      EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(wPasta.string()), s), wRecusa ? 1 : 0) << s;
      EXPECT_NE(s.find(wRecusa ? "recusados: 1\n" : "recusados: 0\n"), std::string::npos) << s;
      if (wRecusa) {
        // One line that gives the reason and names the note by its key.
        const auto wLinha = s.find(c.Motivo);
        ASSERT_NE(wLinha, std::string::npos) << s;
        const std::string l = s.substr(s.rfind('\n', wLinha) + 1, s.find('\n', wLinha) - s.rfind('\n', wLinha) - 1);
        EXPECT_NE(l.find(ChaveAcesso(t.Emit, t.Numero)), std::string::npos) << l;
      }
      EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENT where BDNUMDOCINI = '" + std::to_string(t.Numero) + "'"),
                std::vector<std::string>{wRecusa ? "0" : "1"})
          << "vez " << wVez << "\n" << s;
      EXPECT_EQ(Linhas("select count(*) from TTERCEIRO t where replace(replace(replace(t.BDCGCTER, '.', ''), '/', ''), "
                       "'-', '') = '" + wEmit + "'"),
                std::vector<std::string>{wRecusa ? "0" : "1"})
          << s;
      EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENT where BDNUMDOCINI = '" + std::to_string(b.Numero) + "'"),
                std::vector<std::string>{"1"})
          << s;
      EXPECT_EQ(Linhas("select count(*) from TUNIDADEMEDIDA where BDAPEUNIMED = 'PACOTES'"), std::vector<std::string>{"0"});
      ConfereLivros();
    }
    if (!wRecusa) {
      EXPECT_EQ(Linhas("select count(*) from TUNIDADEMEDIDA where BDAPEUNIMED = 'PACOTE'"), std::vector<std::string>{"1"})
          << ::testing::PrintToString(Linhas("select BDAPEUNIMED from TUNIDADEMEDIDA"));
    }
  }
}

// The same note twice in one folder (a copy under another name): stored once, with its value and
// its installment, the copy told by its file as already in the run; a second run stores nothing
// more and says so of each.
TEST_F(ImportarNFeValoresComando, ANoteRepeatedInOneRunIsStoredOnceAndTheCopyIsTold) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  EmpresasSomamFrete();
  TNota t;
  t.Numero = 51;
  t.Linhas = {{"5102", 20000, 1000, 0, 0, 0, 2000, 0}};
  const std::string x = TextoNota(t);
  Grava(FPasta / "notas" / "a-nota.xml", x);
  Grava(FPasta / "notas" / "b-copia.xml", x);
  std::string s;
  for (int wVez : {1, 2}) {
    EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
    EXPECT_EQ(Entradas(1), std::vector<std::string>{"51|230.00|230.00|1|230.00|9"}) << "vez " << wVez << "\n" << s;
    EXPECT_EQ(Linhas("select x.BDPARCELAPAR || '|' || coalesce(x.BDDUPLICATAPAR, '-') from OKA_EMP_TMOVENTPAR x"), std::vector<std::string>{"1|001"});
    if (wVez == 1) {
      EXPECT_NE(s.find("documentos importados: 1; já gravados: 1;"), std::string::npos) << s;
      EXPECT_NE(s.find("b-copia.xml: Nota não importada: nota " + ChaveAcesso(t.Emit, t.Numero)), std::string::npos) << s;
      EXPECT_NE(s.find("por esta importação (arquivo a-nota.xml)"), std::string::npos) << s;
    } else {
      // Each file told as stored before.
      EXPECT_NE(s.find("documentos importados: 0; já gravados: 2;"), std::string::npos) << s;
    }
    ConfereLivros();
  }
}

// An EFD file that carries one purchase twice (its C100 block with its installment, C170 and C190
// repeated): stored once, with its value, one item line, one product line and one installment,
// the repetition told; a second run stores nothing more.
TEST_F(ImportarNFeValoresComando, ADocumentRepeatedInOneEfdFileIsStoredOnce) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  const std::string wChave = ChaveAcesso(cFornecedor, 61);
  const std::vector<std::string> wBloco = {
      "|C100|0|1|F1|55|00|1|61|" + wChave + "|05032024|06032024|230,00|1|0|0|200,00|0|10,00|0|0|200,00|36,00|0|0|20,00|0|0|0|0|",
      "|C140|1|00|FATURA|4321|1|230,00|",
      "|C141|1|05042024|230,00|",
      "|C170|1|P1|ITEM 1|1|UN|200,00|0|0|000|1102||200,00|18,00|36,00|0|0|0|0|50||200,00|10,00|20,00|0|0|0|0|0|0|0|0|0|0|0|",
      "|C190|000|1102|18,00|230,00|200,00|36,00|0|0|0|20,00||"};
  std::vector<std::string> wSped = {
      "|0000|017|0|01032024|31032024|DEMO|" + std::string(cEmpresa) + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR DE TESTE|1058|" + std::string(cFornecedor) + "||111|3550308||RUA A|1||CENTRO|",
      "|0190|UN|UNIDADE|",
      "|0200|P1|ITEM 1|||UN|00|22021000||22|||",
      "|0990|6|",
      "|C001|0|"};
  wSped.insert(wSped.end(), wBloco.begin(), wBloco.end());
  wSped.insert(wSped.end(), wBloco.begin(), wBloco.end());
  wSped.push_back("|C990|" + std::to_string(2 * wBloco.size() + 2) + "|");
  wSped.push_back("|9999|" + std::to_string(wSped.size() + 1) + "|");
  {
    std::ofstream o(FPasta / "sped.txt", std::ios::binary);
    for (const auto& l : wSped) o << l << "\r\n";
  }
  std::string s;
  for (int wVez : {1, 2}) {
    EXPECT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell((FPasta / "sped.txt").string()), s), 0) << s;
    // The freight mode is the C100's IND_FRT (0, by the sender), as the note's modFrete by XML.
    EXPECT_EQ(Entradas(1), std::vector<std::string>{"61|230.00|230.00|1|230.00|0"}) << "vez " << wVez << "\n" << s;
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENTITENS"), std::vector<std::string>{"1"}) << s;
    if (wVez == 1) {
      EXPECT_NE(s.find("o C100 da linha 13 repete o da linha 8 (chave " + wChave + ")"), std::string::npos) << s;
    }
    ConfereLivros();
  }
}

// An own exit whose CFOP the import changes (a first digit that does not fit the buyer's state):
// the run tells the change, naming the note, the item and both codes.
TEST_F(ImportarNFeValoresComando, AnAutomaticChangeOfAnItemsCFOPIsToldAsALineOfTheRun) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  TNota t;
  t.Numero = 71;
  t.Emit = cEmpresa;
  t.Dest = "22333444000505";
  t.CMunDest = "3106200";
  t.XMunDest = "Belo Horizonte";
  t.UFDest = "MG";
  t.Linhas = {{"5405", 10000, 0, 0, 0, 0, 0, 0}, {"6102", 5000, 0, 0, 0, 0, 0, 0}};
  Grava(FPasta / "notas" / "a-saida.xml", TextoNota(t));
  // A purchase from a supplier of the company's state that writes an interstate CFOP, and one as
  // it should be (its entry CFOP is the side's own, not a change).
  TNota e;
  e.Numero = 72;
  e.Linhas = {{"6102", 10000, 0, 0, 0, 0, 0, 0}};
  Grava(FPasta / "notas" / "b-entrada.xml", TextoNota(e));
  TNota b;
  b.Numero = 73;
  b.Emit = "45678901000175";
  b.Linhas = {{"5102", 10000, 0, 0, 0, 0, 0, 0}};
  Grava(FPasta / "notas" / "c-entrada.xml", TextoNota(b));
  std::string s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
  EXPECT_EQ(Linhas("select BDCODNAT from OKA_EMP_TMOVSAIITENS order by BDORDEM"),
            (std::vector<std::string>{"6405000", "6102000"}))
      << s;
  EXPECT_EQ(Linhas("select h.BDNUMDOCINI || '|' || i.BDCODNAT from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT h on "
                   "h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE where h.BDNUMDOCINI in ('72', '73') order by 1"),
            (std::vector<std::string>{"72|1102000", "73|1102000"}))
      << s;
  EXPECT_NE(s.find("documentos importados: 3; já gravados: 0; inconsistentes: 2; recusados: 0"), std::string::npos) << s;
  EXPECT_NE(s.find("CFOP 5405 do item 1 da nota " + ChaveAcesso(cEmpresa, 71) + " trocado para 6405 pela UF do "
                   "participante (MG) e a da empresa (SP)"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("CFOP 6102 do item 1 da nota " + ChaveAcesso(cFornecedor, 72) + " trocado para 1102"),
            std::string::npos)
      << s;
  EXPECT_EQ(s.find("CFOP 6102 do item 2"), std::string::npos) << s;
  EXPECT_EQ(s.find(ChaveAcesso(b.Emit, 73)), std::string::npos) << s;
  ConfereLivros();
}

// The note as the national portal shows it to the import by access key, tab by tab (1 the note, 2
// the issuer, 3 the recipient, 4 the products, 5 the totals, 6 the transport, 7 the billing), in the
// portal's own captions and amounts ("1.234,56"): the same values as the note's XML, for the
// recipient prDest (empty: the note's buyer abroad, known by its foreign id, of country 1600).
TPaginaNFe PaginaPortal(const TNota& n, const std::string& prDest) {
  auto v = [](long long c) {
    std::string w = std::to_string(c / 100), r;
    for (size_t i = 0; i < w.size(); ++i) {
      if (i && (w.size() - i) % 3 == 0) r += '.';
      r += w[i];
    }
    char d[8];
    std::snprintf(d, sizeof d, ",%02lld", c % 100);
    return r + d;
  };
  TPaginaNFe p;
  p.Situacao = TPaginaNFe::spLida;
  const std::string k = ChaveAcesso(n.Emit, n.Numero);
  auto add = [&](int a, const std::string& c, const std::string& x) { p.Campos.push_back({a, c, x}); };
  add(1, "Chave de Acesso", k.substr(0, 4) + " " + k.substr(4, 4) + " " + k.substr(8));
  add(1, "Modelo", "55");
  add(1, "Série", "1");
  add(1, "Número", std::to_string(n.Numero));
  add(1, "Data de emissão", "05/03/2024 10:00:00-03:00");
  add(1, "Tipo da Operação", "1 - Saída");
  add(1, "Destino da operação",
      std::string(n.UFDest) == n.UFEmit ? "1 - Operação interna" : "2 - Operação interestadual");
  add(1, "Consumidor final", n.ConsumidorFinal ? "1 - Consumidor final" : "0 - Normal");
  add(1, "Natureza da Operação", "Venda");
  add(1, "Situação", "Autorizada");
  add(1, "Forma de Pagamento", "1 - Pagamento a prazo");
  for (int a : {2, 3}) {
    const std::string d = a == 2 ? std::string(n.Emit) : prDest;
    if (d.empty()) {
      add(a, "Id. Estrangeiro", "CN998877");
      add(a, "Nome / Razão Social", "Destinatário de Teste");
      add(a, "Endereço", "Nanjing Road, 88");
      add(a, "Bairro / Distrito", "Huangpu");
      add(a, "Município", "9999999 - EXTERIOR");
      add(a, "UF", "EX");
      add(a, "País", "1600 - CHINA, REPUBLICA POPULAR");
      add(a, "Indicador IE", "9 - Não Contribuinte");
      continue;
    }
    add(a, "CNPJ", d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12));
    add(a, "Nome / Razão Social", a == 2 ? "Fornecedor de Teste" : "Destinatário de Teste");
    add(a, "Endereço", "Rua das Flores, 100");
    add(a, "Bairro / Distrito", "Centro");
    add(a, "Município", a == 2 ? std::string(n.CMunEmit) + " - " + n.XMunEmit
                               : std::string(n.CMunDest) + " - " + n.XMunDest);
    add(a, "UF", a == 2 ? n.UFEmit : n.UFDest);
    add(a, "CEP", "01001-000");
    add(a, "País", "1058 - Brasil");
    if (a == 3 && n.ConsumidorFinal)
      add(a, "Indicador IE", "9 - Não Contribuinte");
    else
      add(a, "Inscrição Estadual", "ISENTO");
  }
  long long wProd = 0, wFrete = 0, wSeg = 0, wOutro = 0, wDesc = 0, wIPI = 0, wST = 0, wBCST = 0, wICMS = 0;
  int i = 0;
  for (const auto& l : n.Linhas) {
    const std::string s = "(" + std::to_string(++i) + ")";
    const long long c = l.Prod * 18 / 100;
    wProd += l.Prod, wFrete += l.Frete, wSeg += l.Seg, wOutro += l.Outro, wDesc += l.Desc, wIPI += l.IPI, wST += l.ST;
    wICMS += c, wBCST += l.ST ? l.Prod * 2 : 0;
    add(4, "Código do Produto" + s, "P" + std::to_string(i));
    add(4, "Descrição" + s, "Produto " + std::to_string(i));
    add(4, "Código NCM" + s, "22021000");
    add(4, "CFOP" + s, l.CFOP);
    add(4, "Unidade Comercial" + s, "UN");
    add(4, "Qtd." + s, "1,0000");
    add(4, "Valor unitário de comercialização" + s, v(l.Prod));
    add(4, "Valor(R$)" + s, v(l.Prod));
    if (l.Frete) add(4, "Valor total do Frete" + s, v(l.Frete));
    if (l.Seg) add(4, "Valor do Seguro" + s, v(l.Seg));
    if (l.Desc) add(4, "Valor do Desconto" + s, v(l.Desc));
    if (l.Outro) add(4, "Outras despesas acessórias" + s, v(l.Outro));
    add(4, "Origem da Mercadoria" + s, "0 - Nacional");
    add(4, "Tributação do ICMS" + s,
        l.ST ? "10 - Tributada e com cobrança do ICMS por substituição tributária" : "00 - Tributada integralmente");
    add(4, "Modalidade Definição da BC do ICMS NORMAL" + s, "3 - Valor da Operação");
    add(4, "Base de Cálculo do ICMS Normal" + s, v(l.Prod));
    add(4, "Alíquota do ICMS Normal" + s, "18,0000");
    add(4, "Valor do ICMS Normal" + s, v(c));
    if (l.ST) {
      add(4, "Base de Cálculo do ICMS ST" + s, v(l.Prod * 2));
      add(4, "Alíquota do ICMS ST" + s, "18,0000");
      add(4, "Valor do ICMS ST" + s, v(l.ST));
    }
    if (l.IPI) {
      add(4, "CST IPI" + s, "50 - Saída Tributada");
      add(4, "Base de Cálculo IPI" + s, v(l.Prod));
      add(4, "Alíquota IPI" + s, "10,0000");
      add(4, "Valor IPI" + s, v(l.IPI));
    }
  }
  const long long wNota = ValorNota(n);
  add(5, "Base de Cálculo ICMS", v(wProd));
  add(5, "Valor do ICMS", v(wICMS));
  add(5, "Base de Cálculo ICMS ST", v(wBCST));
  add(5, "Valor ICMS Substituição", v(wST));
  add(5, "Valor Total dos Produtos", v(wProd));
  add(5, "Valor do Frete", v(wFrete));
  add(5, "Valor do Seguro", v(wSeg));
  add(5, "Valor Total dos Descontos", v(wDesc));
  add(5, "Valor Total do IPI", v(wIPI));
  add(5, "Outras Despesas Acessórias", v(wOutro));
  add(5, "Valor Total da Nota", v(wNota));
  // The interstate shares of a sale to a final consumer, as the portal's totals tab names them.
  if (n.FCPUFDest) add(5, "Valor Total ICMS FCP", v(n.FCPUFDest));
  if (n.ICMSUFDest) add(5, "Valor Total ICMS Interestadual UF Destino", v(n.ICMSUFDest));
  if (n.ICMSUFRemet) add(5, "Valor Total ICMS Interestadual UF Rem.", v(n.ICMSUFRemet));
  static const char* const cModalidades[] = {"0 - Contratação do Frete por conta do Remetente (CIF)",
                                             "1 - Contratação do Frete por conta do Destinatário (FOB)",
                                             "2 - Contratação do Frete por conta de Terceiros"};
  add(6, "Modalidade do Frete", n.ModFrete >= 0 && n.ModFrete <= 2 ? cModalidades[n.ModFrete]
                                                                  : "9 - Sem Ocorrência de Transporte");
  add(7, "Número", std::to_string(n.Numero));
  add(7, "Número(1)", "001");
  add(7, "Vencimento(1)", "05/04/2024");
  add(7, "Valor(1)", v(wNota));
  return p;
}

// The host's import by access key of the portal's pages into company prEmp, March 2024, without a
// screen: the keys not stored yet read, then the NF-e review confirms; the run's findings.
std::vector<std::string> ImportaPorChave(int prEmp, teste::TPortalNFeDeTeste& prPortal) {
  TRespondedorRoteiro wRoteiro;
  wRoteiro.SetOkAutomatico(true);
  TInstalaRespondedor wInstala(wRoteiro);
  TInconsistencias_KVT wInc(nullptr);
  std::vector<TItemChaveWeb> wLista;
  for (const auto& [k, p] : prPortal.FPaginas) wLista.push_back({k});
  TComponent wDono(nullptr);
  std::unique_ptr<TImportacaoMovEntSaiWebNFeMGR> w(TImportacaoMovEntSaiWebNFeMGR::CreateMgr(&wDono));
  w->SetEmpresa(prEmp);
  w->FEditDataIni->SetData(EncodeDate(2024, 3, 1));
  w->FEditDataFin->SetData(EncodeDate(2024, 3, 31));
  w->SetListaChaves(&wLista);
  w->SetInconsistencias(&wInc);
  w->SetIgnoraCertificado(true);
  w->SetFonteHTTP(&prPortal);
  w->SetTipoImportacaoAutomatica(tiaTrovo);
  w->DeletarChavesJaLancadas();
  w->Execute();
  // The run's findings (the review starts a list of its own).
  std::vector<std::string> r;
  for (const auto& it : wInc.Itens()) r.push_back(it.FMensagem);
  if (w->ExisteRegistroParaImportar()) {
    auto* u = new TUtilImportacao_NFe_Treeview(w.get());
    u->SetListaDAO(w->GetListaDAOImportacao());
    u->SetCodEmp(prEmp);
    u->SetInconsistencias(&wInc);
    EXPECT_TRUE(u->ExecutaImportacao());
  }
  for (const auto& it : wInc.Itens()) r.push_back(it.FMensagem);
  return r;
}

// The EFD lines of a purchase as the recipient's file tells the note: C100 with its totals, a C170
// per line (the entry CFOP: the issuer's first digit 5 as 1), a C190 per CST, CFOP and rate, and
// its installment (C140, C141).
std::vector<std::string> BlocoEfdEntrada(const TNota& n, const std::string& prCodPart) {
  auto v = [](long long c) {
    std::string w = Dinheiro(c);
    w[w.find('.')] = ',';
    return w;
  };
  long long wProd = 0, wFrete = 0, wSeg = 0, wOutro = 0, wDesc = 0, wIPI = 0, wST = 0, wBCST = 0, wICMS = 0;
  std::vector<std::string> wC170;
  std::map<std::string, std::vector<long long>> wC190;  // CST|CFOP → operation, base, ICMS, ST base, ST, IPI
  int i = 0;
  for (const auto& l : n.Linhas) {
    ++i;
    const long long c = l.Prod * 18 / 100, wBaseST = l.ST ? l.Prod * 2 : 0;
    wProd += l.Prod, wFrete += l.Frete, wSeg += l.Seg, wOutro += l.Outro, wDesc += l.Desc, wIPI += l.IPI, wST += l.ST;
    wBCST += wBaseST, wICMS += c;
    const std::string wCST = l.ST ? "010" : "000";
    const std::string wCFOP = "1" + std::string(l.CFOP).substr(1);
    wC170.push_back("|C170|" + std::to_string(i) + "|P" + std::to_string(i) + "|Produto " + std::to_string(i) +
                    "|1|UN|" + v(l.Prod) + "|" + v(l.Desc) + "|0|" + wCST + "|" + wCFOP + "||" + v(l.Prod) + "|18,00|" +
                    v(c) + "|" + v(wBaseST) + "|" + (l.ST ? "18,00" : "0") + "|" + v(l.ST) + "|0|" +
                    (l.IPI ? "00" : "") + "|" + (l.IPI ? "999" : "") + "|" + v(l.IPI ? l.Prod : 0) + "|" +
                    (l.IPI ? "10,00" : "0") + "|" + v(l.IPI) + "|50|0|0|0|0|0|50|0|0|0|0|0||0|");
    auto& g = wC190[wCST + "|" + wCFOP];
    if (g.empty()) g.assign(6, 0);
    g[0] += l.Valor(), g[1] += l.Prod, g[2] += c, g[3] += wBaseST, g[4] += l.ST, g[5] += l.IPI;
  }
  const long long wDoc = ValorNota(n);
  std::vector<std::string> w = {
      "|C100|0|1|" + prCodPart + "|55|00|1|" + std::to_string(n.Numero) + "|" + ChaveAcesso(n.Emit, n.Numero) +
          "|05032024|06032024|" + v(wDoc) + "|1|" + v(wDesc) + "|0|" + v(wProd) + "|" + std::to_string(n.ModFrete) + "|" +
          v(wFrete) + "|" + v(wSeg) + "|" + v(wOutro) + "|" + v(wProd) + "|" + v(wICMS) + "|" + v(wBCST) + "|" + v(wST) +
          "|" + v(wIPI) + "|0|0|0|0|",
      "|C140|1|00|DUPLICATA|" + std::to_string(n.Numero) + "|1|" + v(wDoc) + "|",
      "|C141|1|05042024|" + v(wDoc) + "|"};
  w.insert(w.end(), wC170.begin(), wC170.end());
  for (const auto& [k, g] : wC190)
    w.push_back("|C190|" + k + "|18,00|" + v(g[0]) + "|" + v(g[1]) + "|" + v(g[2]) + "|" + v(g[3]) + "|" + v(g[4]) +
                "|0|" + v(g[5]) + "||");
  return w;
}

// Each purchase as the issuer's XML (company 1, "escrita importar nfe"), as the recipient's EFD file
// tells it (company 2, "escrita importar sped") and as the portal shows it to the import by access
// key (company 3): the stored header, item lines, product lines, installment and C100 complement are
// the same, and the same as the document; a second run of each adds nothing.
TEST_F(ImportarNFeValoresComando, EachPurchaseStoresTheSameRowsByItsXmlByAnEfdFileAndByItsAccessKey) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  EmpresasSomamFrete();
  struct TCaso {
    const char* Nome;
    int ModFrete;
    std::vector<TLinhaNota> Linhas;
  };
  const std::vector<TCaso> cCasos = {
      {"frete e IPI", 0, {{"5102", 20000, 1000, 0, 0, 0, 2000, 0}, {"5102", 9464, 1000, 0, 0, 0, 1264, 0}}},
      {"seguro, outras e desconto", 2, {{"5102", 100000, 0, 250, 300, 1500, 0, 0}}},
      {"ST e frete", 1, {{"5401", 30000, 1500, 0, 0, 0, 0, 4200}}},
      {"duas CFOP", 9, {{"5102", 12000, 0, 0, 0, 0, 0, 0}, {"5101", 8000, 0, 0, 0, 0, 0, 0}}},
  };
  std::vector<std::string> wSped = {
      "|0000|017|0|01032024|31032024|OUTRA|" + std::string(cOutra) + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR DE TESTE|1058|" + std::string(cFornecedor) + "|||3550308||RUA DAS FLORES|100||CENTRO|",
      "|0190|UN|UNIDADE|",
      "|0200|P1|Produto 1|||UN|00|22021000||22|||",
      "|0200|P2|Produto 2|||UN|00|22021000||22|||",
      "|0990|7|",
      "|C001|0|"};
  int n = 80;
  for (const auto& c : cCasos) {
    TNota t;
    t.Numero = ++n;
    t.Linhas = c.Linhas;
    t.ModFrete = c.ModFrete;
    Grava(FPasta / "notas" / ("nfe-" + std::to_string(n) + ".xml"), TextoNota(t));
    const auto b = BlocoEfdEntrada(t, "F1");
    wSped.insert(wSped.end(), b.begin(), b.end());
  }
  wSped.push_back("|C990|" + std::to_string(wSped.size() - 7 + 1) + "|");
  wSped.push_back("|9999|" + std::to_string(wSped.size() + 1) + "|");
  {
    std::ofstream o(FPasta / "sped.txt", std::ios::binary);
    for (const auto& l : wSped) o << l << "\r\n";
  }
  auto Linhas2 = [&](int prEmp) {
    const std::string e = std::to_string(prEmp);
    auto d = [](const char* c) { return Texto(std::string("coalesce(") + c + ", 0)"); };
    std::vector<std::string> r;
    for (const std::string& q :
         {"select 'capa', h.BDNUMDOCINI, " + d("h.BDVALORNOTA") + ", h.BDCHAVENFE, t.BDCGCTER from OKA_EMP_TMOVENT h "
          "join TTERCEIRO t on t.BDCODTER = h.BDCODTER where h.BDCODEMP = " + e,
          "select 'item', h.BDNUMDOCINI, i.BDCODNAT, " + d("i.BDVLRCONTAB") + ", " + d("i.BDBASEICMS") + ", " +
              d("i.BDVLRICMS") + ", " + d("i.BDVLRIPI") + ", " + d("i.BDVLRST") +
              " from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT h on h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE "
              "where i.BDCODEMP = " + e,
          // (an EFD file gives the freight of the note only, C170 has none: its product lines share it
          // by their values, so the lines' freight is compared as the note's sum)
          "select 'frete dos produtos', h.BDNUMDOCINI, " + d("sum(p.BDVLRFRETE)") +
              " from OKA_EMP_TMOVPROENT p join OKA_EMP_TMOVENT h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE "
              "where p.BDCODEMP = " + e + " group by 1, 2",
          "select 'produto', h.BDNUMDOCINI, p.BDORDEM, p.BDORDEMPRO, " + d("p.BDVLRITEM") + ", " + d("p.BDVLRDESC") + ", " +
              d("p.BDVLRSEGURO") + ", " + d("p.BDVLRDESPACESSORIA") + ", " + d("p.BDVLRIPI") +
              ", " + d("p.BDVLRST") + ", " + d("p.BDBCICMS") + ", " + d("p.BDVLRICMS") +
              " from OKA_EMP_TMOVPROENT p join OKA_EMP_TMOVENT h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE "
              "where p.BDCODEMP = " + e,
          "select 'parcela', h.BDNUMDOCINI, x.BDPARCELAPAR, " + d("x.BDVALORPAR") + ", x.BDDATAVENCTOPAR from "
              "OKA_EMP_TMOVENTPAR x join OKA_EMP_TMOVENT h on h.BDCODEMP = x.BDCODEMP and h.BDCHAVE = x.BDCHAVE where "
              "x.BDCODEMP = " + e,
          "select 'C100', h.BDNUMDOCINI, c.BDINDFRETE, " + d("c.BDVLRFRETE") + ", " + d("c.BDVLRSEGURO") + ", " +
              d("c.BDVLROUTDESP") + " from OKA_EMP_TMOVENT h join OKA_EMP_TC100ENT c on c.BDCODEMP = h.BDCODEMP and "
              "c.BDCHAVE = h.BDCHAVE where h.BDCODEMP = " + e})
      for (const auto& l : Linhas(q)) r.push_back(l);
    std::sort(r.begin(), r.end());
    return r;
  };
  // The third company takes the notes by their access keys from the portal (as it shows them to a
  // recipient of its CNPJ): the host's run over the keys not stored yet, then its review.
  const char* cTerceira = "11555888000145";
  std::string s;
  ASSERT_EQ(Escrita(std::string("empresa criar --codigo 3 --nome Terceira --cnpj ") + cTerceira +
                        " --uf SP --municipio 3550308",
                    s),
            0)
      << s;
  FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDSOMFREVLRCONTAB = 'TRUE' WHERE BDCODEMP = 3");
  teste::TPortalNFeDeTeste wPortal;
  n = 80;
  for (const auto& c : cCasos) {
    TNota t;
    t.Numero = ++n;
    t.Linhas = c.Linhas;
    t.ModFrete = c.ModFrete;
    wPortal.FPaginas[ChaveAcesso(t.Emit, t.Numero)] = PaginaPortal(t, cTerceira);
  }
  std::vector<std::string> wFalasPortal;
  std::string wSaidaSped;
  std::vector<std::string> wXml, wEfd, wChave;
  for (int wVez : {1, 2}) {
    EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
    EXPECT_EQ(Escrita("importar sped --empresa 2 " + teste::EmAspasShell((FPasta / "sped.txt").string()), wSaidaSped), 0)
        << wSaidaSped;
    wFalasPortal = ImportaPorChave(3, wPortal);
    ConfereLivros();
    if (wVez == 1) {
      wXml = Linhas2(1);
      wEfd = Linhas2(2);
      wChave = Linhas2(3);
    } else {
      EXPECT_EQ(Linhas2(1), wXml) << "a second run of the XML files\n" << s;
      EXPECT_EQ(Linhas2(2), wEfd) << "a second run of the EFD file\n" << wSaidaSped;
      EXPECT_EQ(Linhas2(3), wChave) << "a second run by the keys";
      // Each note of the file is told as stored before, and counted so (not as inconsistent).
      EXPECT_NE(wSaidaSped.find("documentos importados: 0; já gravados: 4; inconsistentes: 0; recusados: 0\n"),
                std::string::npos)
          << wSaidaSped;
      EXPECT_NE(wSaidaSped.find("Chave: " + TChaveNFE::GetMask(ChaveAcesso(cFornecedor, 81)) +
                                " não importada, a mesma já se encontra na base!"),
                std::string::npos)
          << wSaidaSped;
    }
  }
  EXPECT_EQ(wXml, wEfd) << wSaidaSped;
  EXPECT_EQ(wXml, wChave) << ::testing::PrintToString(wFalasPortal);
  // The document's values: each note's vNF, its lines' accounting values adding up to it.
  std::vector<std::string> wCapas;
  n = 80;
  for (const auto& c : cCasos) {
    TNota t;
    t.Numero = ++n;
    t.Linhas = c.Linhas;
    wCapas.push_back("capa|" + std::to_string(n) + "|" + Dinheiro(ValorNota(t)) + "|" + ChaveAcesso(cFornecedor, n));
  }
  std::vector<std::string> wCapasXml;
  for (const auto& l : wXml)
    if (l.rfind("capa|", 0) == 0) wCapasXml.push_back(l.substr(0, l.rfind('|')));
  EXPECT_EQ(wCapasXml, wCapas);
}

// The sale to a final consumer of another state of the test above, as the portal shows it to its
// issuer's import by access key (a third company): the header's interstate shares and its C101 row
// are those the XML and the EFD file store; a second run adds nothing.
TEST_F(ImportarNFeValoresComando, TheInterstateSharesOfASaleTakenByItsAccessKeyAreStoredAsByItsXml) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  const char* cTerceira = "11555888000145";
  std::string s;
  ASSERT_EQ(Escrita(std::string("empresa criar --codigo 3 --nome Terceira --cnpj ") + cTerceira +
                        " --uf SP --municipio 3550308",
                    s),
            0)
      << s;
  TNota t;
  t.Numero = 41;
  t.Emit = cTerceira;
  t.Dest = "22333444000505";
  t.CMunDest = "3106200";
  t.XMunDest = "Belo Horizonte";
  t.UFDest = "MG";
  t.ConsumidorFinal = true;
  t.Linhas = {{"6108", 60000, 0, 0, 0, 0, 0, 0}, {"6108", 40000, 0, 0, 0, 0, 0, 0}};
  t.FCPUFDest = 2000;
  t.ICMSUFDest = 6000;
  t.ICMSUFRemet = 1500;
  teste::TPortalNFeDeTeste wPortal;
  wPortal.FPaginas[ChaveAcesso(t.Emit, t.Numero)] = PaginaPortal(t, t.Dest);
  for (int wVez : {1, 2}) {
    const auto wFalas = ImportaPorChave(3, wPortal);
    EXPECT_EQ(Linhas("select 'capa', h.BDNUMDOCINI, " + Texto("h.BDVLR_FCP_UF_DEST") + ", " +
                     Texto("h.BDVLRICMS_UF_DEST") + ", " + Texto("h.BDVLRICMS_UF_REM") +
                     " from OKA_EMP_TMOVSAI h where h.BDCODEMP = 3 union all select 'C101', h.BDNUMDOCINI, " +
                     Texto("c.BDVLR_FCP_UF_DEST") + ", " + Texto("c.BDVLRICMS_UF_DEST") + ", " +
                     Texto("c.BDVLRICMS_UF_REM") +
                     " from OKA_EMP_TMOVSAI h join OKA_EMP_TC100SAI c on c.BDCODEMP = h.BDCODEMP and c.BDCHAVE = "
                     "h.BDCHAVE where h.BDCODEMP = 3 order by 1, 2"),
              (std::vector<std::string>{"C101|41|20.00|60.00|15.00", "capa|41|20.00|60.00|15.00"}))
        << "vez " << wVez << "\n" << ::testing::PrintToString(wFalas);
    // Its items keep the interstate CFOP of the sale to MG.
    EXPECT_EQ(Linhas("select distinct i.BDCODNAT from OKA_EMP_TMOVSAIITENS i where i.BDCODEMP = 3"),
              std::vector<std::string>{"6108000"})
        << ::testing::PrintToString(wFalas);
    ConfereLivros();
  }
}

// The database refusing a row in the middle of a note (its installment, written after its header,
// item lines and product lines are staged), by the XML road, by an EFD file and by the access key,
// each run in the process as the command (or the host) runs it: the note leaves none of its rows (no header, item line, product
// line, installment, complement; by the XML road no participant), one line tells it naming its key, the command would
// count it refused, and the notes before and after it are stored whole; run again without the
// refusal, the note is stored and the others are told as stored before.
TEST_F(ImportarNFeValoresComando, ADatabaseRefusalInTheMiddleOfANoteLeavesNothingOfItAndTheRunGoesOn) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  EmpresasSomamFrete();
  const char* cNovo = "45678901000175";  // the supplier of the refused note only, new to the database
  std::vector<TNota> wNotas;
  for (int n : {91, 92, 93}) {
    TNota t;
    t.Numero = n;
    if (n == 92) t.Emit = cNovo;
    t.Linhas = {{"5102", 10000 + n, 500, 0, 0, 0, 1000, 0}, {"5101", 2000, 0, 0, 0, 0, 0, 0}};
    t.ModFrete = 0;
    wNotas.push_back(t);
    Grava(FPasta / "notas" / ("nfe-" + std::to_string(n) + ".xml"), TextoNota(t));
  }
  // The EFD file of the other company with the same three purchases.
  std::vector<std::string> wSped = {
      "|0000|017|0|01032024|31032024|OUTRA|" + std::string(cOutra) + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR DE TESTE|1058|" + std::string(cFornecedor) + "|||3550308||RUA DAS FLORES|100||CENTRO|",
      "|0150|F2|FORNECEDOR NOVO|1058|" + std::string(cNovo) + "|||3550308||RUA DAS FLORES|100||CENTRO|",
      "|0190|UN|UNIDADE|",
      "|0200|P1|Produto 1|||UN|00|22021000||22|||",
      "|0200|P2|Produto 2|||UN|00|22021000||22|||",
      "|0990|8|",
      "|C001|0|"};
  for (const TNota& t : wNotas) {
    const auto b = BlocoEfdEntrada(t, t.Numero == 92 ? "F2" : "F1");
    wSped.insert(wSped.end(), b.begin(), b.end());
  }
  wSped.push_back("|C990|" + std::to_string(wSped.size() - 8 + 1) + "|");
  wSped.push_back("|9999|" + std::to_string(wSped.size() + 1) + "|");
  {
    std::ofstream o(FPasta / "sped.txt", std::ios::binary);
    for (const auto& l : wSped) o << l << "\r\n";
  }
  // The database refuses the installment of note 92's value, by either road.
  static long long sValorRecusado;
  sValorRecusado = ValorNota(wNotas[1]);
  TDAOFactory::SetFalhaSimuladaPost([](TDAOFactory& d) {
    if (UpperCase(d.GetTableNamePhysicist()) != "OKA_EMP_TMOVENTPAR") return;
    const TField* v = d.FindField("BDVALORPAR");
    if (v && !v->IsNull() && std::llround(v->AsFloat() * 100) == sValorRecusado)
      throw EDatabaseError("violation of FOREIGN KEY constraint \"FK_TESTE\" on table \"OKA_EMP_TMOVENTPAR\"");
  });
  struct TSemFalha {
    ~TSemFalha() { TDAOFactory::SetFalhaSimuladaPost(nullptr); }
  } wSemFalha;
  std::vector<std::string> wLinhasDaFalha;
  auto Ocorrencias = [&](const TInconsistencias_KVT* prLista) {
    wLinhasDaFalha.clear();
    if (prLista)
      for (const auto& it : prLista->Itens())
        if (it.FMensagem.find("FK_TESTE") != std::string::npos) wLinhasDaFalha.push_back(it.FMensagem);
  };
  {
    teste::TExecucaoDesassistida wDesassistida;
    TComponent wDono(nullptr);
    auto* f = new TImportacaoPadraoYK(&wDono, tdNFe);
    f->FCodEmp = 1;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (int n : {91, 92, 93})
      f->FDiretorioArquivos.push_back({(FPasta / "notas" / ("nfe-" + std::to_string(n) + ".xml")).string(), nullptr});
    f->IniciaProcesso();
    auto* wImp = dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
    ASSERT_NE(wImp, nullptr);
    Ocorrencias(wImp->GetInconsistenciasKVT());
  }
  ASSERT_EQ(wLinhasDaFalha.size(), 1u);
  // Counted refused by the command ("Nota não importada"), naming the note by its key.
  EXPECT_EQ(wLinhasDaFalha[0].rfind("Nota não importada: ", 0), 0u) << wLinhasDaFalha[0];
  EXPECT_NE(wLinhasDaFalha[0].find(ChaveAcesso(cNovo, 92)), std::string::npos) << wLinhasDaFalha[0];
  // The note's new supplier is not registered by the XML road (the EFD file registers its 0150
  // lines as the file's registry of participants, whatever their documents).
  const std::string wNovo = "select count(*) from TTERCEIRO t where replace(replace(replace(t.BDCGCTER, '.', ''), '/', "
                            "''), '-', '') = '" + std::string(cNovo) + "'";
  EXPECT_EQ(Linhas(wNovo), std::vector<std::string>{"0"});
  {
    teste::TExecucaoDesassistida wDesassistida;
    TImportacaoSpedSemTela wSpedRun(2, (FPasta / "sped.txt").string());
    wSpedRun.Executa();
    Ocorrencias(wSpedRun.GetImportador()->GetInconsistenciasKVT());
  }
  ASSERT_EQ(wLinhasDaFalha.size(), 1u);
  // Counted refused by the command ("não foi importado"), naming the note by its key.
  EXPECT_NE(wLinhasDaFalha[0].find("não foi importado"), std::string::npos) << wLinhasDaFalha[0];
  EXPECT_NE(wLinhasDaFalha[0].find(ChaveAcesso(cNovo, 92)), std::string::npos) << wLinhasDaFalha[0];
  // By the access keys into a third company, the portal showing the same notes.
  const char* cTerceira = "11555888000145";
  std::string s;
  ASSERT_EQ(Escrita(std::string("empresa criar --codigo 3 --nome Terceira --cnpj ") + cTerceira +
                        " --uf SP --municipio 3550308",
                    s),
            0)
      << s;
  FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDSOMFREVLRCONTAB = 'TRUE' WHERE BDCODEMP = 3");
  teste::TPortalNFeDeTeste wPortal;
  for (const TNota& t : wNotas) wPortal.FPaginas[ChaveAcesso(t.Emit, t.Numero)] = PaginaPortal(t, cTerceira);
  wLinhasDaFalha.clear();
  const std::vector<std::string> wFalasPortal = ImportaPorChave(3, wPortal);
  for (const std::string& m : wFalasPortal)
    if (m.find("FK_TESTE") != std::string::npos) wLinhasDaFalha.push_back(m);
  ASSERT_EQ(wLinhasDaFalha.size(), 1u) << ::testing::PrintToString(wFalasPortal);
  EXPECT_EQ(wLinhasDaFalha[0].rfind("Nota não importada: ", 0), 0u) << wLinhasDaFalha[0];
  EXPECT_NE(wLinhasDaFalha[0].find(ChaveAcesso(cNovo, 92)), std::string::npos) << wLinhasDaFalha[0];
  // What each company holds: per note its value, item lines, product lines and installments; the
  // rows of every table with the note's key; the new supplier.
  auto Guardado = [&](int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::vector<std::string> r = Linhas(
        "select h.BDNUMDOCINI, " + Texto("h.BDVALORNOTA") +
        ", (select count(*) from OKA_EMP_TMOVENTITENS i where i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE), "
        "(select count(*) from OKA_EMP_TMOVPROENT p where p.BDCODEMP = h.BDCODEMP and p.BDCHAVE = h.BDCHAVE), "
        "(select count(*) from OKA_EMP_TMOVENTPAR x where x.BDCODEMP = h.BDCODEMP and x.BDCHAVE = h.BDCHAVE), "
        "(select count(*) from OKA_EMP_TC100ENT c where c.BDCODEMP = h.BDCODEMP and c.BDCHAVE = h.BDCHAVE) "
        "from OKA_EMP_TMOVENT h where h.BDCODEMP = " + e + " order by 1");
    for (const char* t : {"OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVPROENT", "OKA_EMP_TMOVENTPAR", "OKA_EMP_TC100ENT"})
      r.push_back(std::string(t) + "|" +
                  Linhas("select count(*) from " + std::string(t) + " where BDCODEMP = " + e)[0]);
    return r;
  };
  auto Esperado = [&](const std::vector<int>& prNotas) {
    std::vector<std::string> r;
    for (int n : prNotas) r.push_back(std::to_string(n) + "|" + Dinheiro(ValorNota(wNotas[n - 91])) + "|2|2|1|1");
    for (const char* t : {"OKA_EMP_TMOVENTITENS|", "OKA_EMP_TMOVPROENT|", "OKA_EMP_TMOVENTPAR|", "OKA_EMP_TC100ENT|"})
      r.push_back(t + std::to_string(std::string(t) == "OKA_EMP_TMOVENTPAR|" || std::string(t) == "OKA_EMP_TC100ENT|"
                                         ? prNotas.size()
                                         : prNotas.size() * 2));
    return r;
  };
  EXPECT_EQ(Guardado(1), Esperado({91, 93}));
  EXPECT_EQ(Guardado(2), Esperado({91, 93}));
  EXPECT_EQ(Guardado(3), Esperado({91, 93}));
  ConfereLivros();

  // Again, as a user runs it once the database accepts the note.
  TDAOFactory::SetFalhaSimuladaPost(nullptr);
  EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 1; já gravados: 2; inconsistentes: 0; recusados: 0\n"), std::string::npos)
      << s;
  EXPECT_EQ(Escrita("importar sped --empresa 2 " + teste::EmAspasShell((FPasta / "sped.txt").string()), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 1; já gravados: 2; inconsistentes: 0; recusados: 0\n"), std::string::npos)
      << s;
  ImportaPorChave(3, wPortal);
  EXPECT_EQ(Guardado(1), Esperado({91, 92, 93}));
  EXPECT_EQ(Guardado(2), Esperado({91, 92, 93}));
  EXPECT_EQ(Guardado(3), Esperado({91, 92, 93}));
  EXPECT_EQ(Linhas(wNovo), std::vector<std::string>{"1"});
  ConfereLivros();
}

// A supplier of a city the database does not know yet: the city is registered with its national
// code and name, the new participant keeps it; a second supplier of the same city and another
// company's note find the same city row.
TEST_F(ImportarNFeValoresComando, AParticipantOfACityNewToTheDatabaseKeepsItsCity) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  ASSERT_EQ(Linhas("select count(*) from TCIDADE where BDCODIBGE = 1100015 or BDCODCID = 1100015"),
            std::vector<std::string>{"0"});
  int n = 0;
  for (const auto& [wEmit, wDest] : {std::pair{"45678901000175", cEmpresa}, std::pair{"11111111000191", cEmpresa},
                                     std::pair{"45678901000175", cOutra}}) {
    TNota t;
    t.Numero = ++n;
    t.Emit = wEmit;
    t.Dest = wDest;
    t.CMunEmit = "1100015";
    t.XMunEmit = "Alta Floresta D'Oeste";
    t.UFEmit = "RO";
    t.Linhas = {{"6102", 10000, 0, 0, 0, 0, 0, 0}};
    Grava(FPasta / (wDest == cEmpresa ? "e1" : "e2") / ("nfe-" + std::to_string(n) + ".xml"), TextoNota(t));
  }
  std::string s;
  for (int wEmp : {1, 2}) {
    EXPECT_EQ(Escrita("importar nfe --empresa " + std::to_string(wEmp) + " " +
                          teste::EmAspasShell((FPasta / ("e" + std::to_string(wEmp))).string()),
                      s),
              0)
        << s;
    ConfereLivros();
  }
  EXPECT_EQ(Linhas("select BDNOMCID, BDCODIBGE, (select BDSIGLAUF from TUF u where u.BDCODUF = c.BDCODUF) from TCIDADE c "
                   "where BDCODIBGE = 1100015"),
            std::vector<std::string>{"Alta Floresta D'Oeste|1100015|RO"});
  const std::string wDoc = "replace(replace(replace(t.BDCGCTER, '.', ''), '/', ''), '-', '')";
  EXPECT_EQ(Linhas("select " + wDoc + ", c.BDCODIBGE from TTERCEIRO t join TCIDADE c on c.BDCODCID = t.BDCODCID where " +
                   wDoc + " in ('45678901000175', '11111111000191') order by 1"),
            (std::vector<std::string>{"11111111000191|1100015", "45678901000175|1100015"}));
}

// An export of the company to a buyer abroad: the participant keeps its country, registered with
// the note's code when new, and the file's 0150 carries it as COD_PAIS, without a CNPJ.
TEST_F(ImportarNFeValoresComando, AForeignBuyerKeepsItsCountryInTheRegistryAndIn0150) {
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  TNota t;
  t.Numero = 31;
  t.Emit = cEmpresa;
  t.Dest = "";
  t.Linhas = {{"7102", 50000, 0, 0, 0, 0, 0, 0}};
  Grava(FPasta / "notas" / "exportacao.xml", TextoNota(t));
  std::string s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
  ConfereLivros();
  EXPECT_EQ(Linhas("select t.BDCODPAIS, p.BDCODSPED from TTERCEIRO t join TPAIS p on p.BDCODPAIS = t.BDCODPAIS where "
                   "t.BDNOMETER starting with 'Destinat'"),
            std::vector<std::string>{"1600|1600"});
  ASSERT_EQ(Escrita(std::string("empresa sped-icms-ipi --codigo 1 --desde 202301") + teste::cOpcoesObrigacoes, s), 0) << s;
  ASSERT_EQ(teste::ApuraMesComando(FBanco, 1, "2024-03-01", "2024-03-31", s), 0) << s;
  const auto wArquivo = FPasta / "efd.txt";
  ASSERT_EQ(Escrita("exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                        teste::EmAspasShell(wArquivo.string()),
                    s),
            0)
      << s;
  std::ifstream f(wArquivo, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  std::vector<std::string> w0150;
  for (const auto& l : teste::LinhasEfd(ss.str()))
    if (l.rfind("|0150|", 0) == 0) {
      std::vector<std::string> c;
      std::stringstream ls(l);
      for (std::string x; std::getline(ls, x, '|');) c.push_back(x);
      ASSERT_GT(c.size(), 8u) << l;
      w0150.push_back(c[4] + "|" + c[5]);  // COD_PAIS, CNPJ
    }
  EXPECT_EQ(w0150, std::vector<std::string>{"1600|"}) << ss.str();

  // The same file read into a fresh database by the SPED road: the buyer abroad is registered with
  // the columns the XML road gave it, and the export keeps it.
  teste::TBancoTeste wOutro;
  ASSERT_EQ(teste::DuasEmpresasComando(wOutro), "");
  ASSERT_EQ(teste::ExecutaEscrita(wOutro, "importar sped --empresa 1 " + teste::EmAspasShell(wArquivo.string()), s), 0)
      << s;
  const std::string wColunas =
      "select t.BDNOMETER, coalesce(t.BDCGCTER, ''), t.BDCODPAIS, u.BDSIGLAUF, coalesce(t.BDCODCID, 0), t.BDENDTER, "
      "t.BDNUMTER, t.BDBAITER, (select count(*) from OKA_EMP_TMOVSAI x where x.BDCODTER = t.BDCODTER) from TTERCEIRO t "
      "left join TUF u on u.BDCODUF = t.BDCODUF where t.BDNOMETER starting with 'Destinat'";
  std::vector<std::string> wSped;
  for (const auto& l : wOutro.Conexao().ConsultaSQL(wColunas)) {
    std::string w;
    for (const Variant& v : l) w += v.AsStringDef() + "|";
    wSped.push_back(w);
  }
  std::vector<std::string> wXml;
  for (const auto& l : FBanco.Conexao().ConsultaSQL(wColunas)) {
    std::string w;
    for (const Variant& v : l) w += v.AsStringDef() + "|";
    wXml.push_back(w);
  }
  ASSERT_EQ(wXml.size(), 1u);
  EXPECT_EQ(wSped, wXml) << s;

  // The same note as the portal shows it, taken by its access key into a third database holding the
  // company: the same registry row of the buyer abroad, the exit naming it; a second run adds none.
  // (The page shows the street and number as one text, "Nanjing Road, 88", which the page reader
  // keeps as the street: the address is left out of this comparison.)
  const std::string wColunasChave =
      "select t.BDNOMETER, coalesce(t.BDCGCTER, ''), t.BDCODPAIS, u.BDSIGLAUF, coalesce(t.BDCODCID, 0), t.BDBAITER, "
      "(select count(*) from OKA_EMP_TMOVSAI x where x.BDCODTER = t.BDCODTER) from TTERCEIRO t "
      "left join TUF u on u.BDCODUF = t.BDCODUF where t.BDNOMETER starting with 'Destinat'";
  std::vector<std::string> wXmlChave;
  for (const auto& l : FBanco.Conexao().ConsultaSQL(wColunasChave)) {
    std::string w;
    for (const Variant& v : l) w += v.AsStringDef() + "|";
    wXmlChave.push_back(w);
  }
  EXPECT_EQ(wXmlChave, std::vector<std::string>{"Destinatário de Teste||1600|EX|0|Huangpu|1|"});
  teste::TBancoTeste wPorChave;
  ASSERT_EQ(teste::DuasEmpresasComando(wPorChave), "");
  teste::TPortalNFeDeTeste wPortal;
  wPortal.FPaginas[ChaveAcesso(t.Emit, t.Numero)] = PaginaPortal(t, "");
  for (int wVez : {1, 2}) {
    TConexaoBanco::DefineAtual(&wPorChave.Conexao());
    const std::vector<std::string> wFalas = ImportaPorChave(1, wPortal);
    TConexaoBanco::DefineAtual(&FBanco.Conexao());
    std::vector<std::string> wChave;
    for (const auto& l : wPorChave.Conexao().ConsultaSQL(wColunasChave)) {
      std::string w;
      for (const Variant& v : l) w += v.AsStringDef() + "|";
      wChave.push_back(w);
    }
    EXPECT_EQ(wChave, wXmlChave) << "vez " << wVez << "\n" << ::testing::PrintToString(wFalas);
    EXPECT_TRUE(teste::LivrosConferem(wPorChave.Conexao()));
    const auto o = teste::OrfaosDocumentos(wPorChave.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
}

}  // namespace ImportarNFeValoresComandoTest_
}  // namespace escrita
