// "escrita importar sintegra" as a user runs it: the Sintegra file "escrita exportar sintegra" wrote
// for a company (NF-e entries and exits stored by "escrita importar nfe": freight, insurance, IPI,
// ST, several CFOP on one note) imported into the same company of another database; the notes, items
// and product lines stored once with the source's amounts; a second run stores nothing more; the
// file refused for another company, whose rows stay as they were; the books and the documents'
// links checked after every run. The same file imported by the screen's manager, exported again
// and compared with the command's export and with the first file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/CentrosCustoLeiturasTeste.h"
#include "support/NFeTeste.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sintegra/uImportacaoSintegraDBMgr.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "simples/uAtualizacaoBasesSNDBMGR.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaSintegra.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarSintegraComandoTest_ {

using namespace teste::nfe;

class ImportarSintegraComando : public teste::TPastaTeste {
 protected:
  teste::TBancoTeste FOrigem;
  teste::TBancoTeste FDestino;

  static void ConfereLivros(teste::TBancoTeste& prBanco) {
    EXPECT_TRUE(teste::LivrosConferem(prBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(prBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(prBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  static long long Valor(teste::TBancoTeste& prBanco, const std::string& prSQL) {
    const Variant v = prBanco.Conexao().ValorSQL(prSQL);
    return v.IsNull() ? 0 : v.AsInt64Def();
  }
  // What a company holds of notes: headers, items, product lines and the sums of the items'
  // amounts and of the product lines' values, in cents.
  static std::string Retrato(teste::TBancoTeste& prBanco, int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::ostringstream s;
    for (const char* m : {"ENT", "SAI"}) {
      const std::string t = std::string("OKA_EMP_TMOV") + m;
      s << m << ": notas " << Valor(prBanco, "select count(*) from " + t + " where BDCODEMP = " + e)
        << ", itens " << Valor(prBanco, "select count(*) from " + t + "ITENS where BDCODEMP = " + e)
        << ", contábil " << Valor(prBanco, "select cast(coalesce(sum(BDVLRCONTAB), 0) * 100 as bigint) from " + t + "ITENS where BDCODEMP = " + e)
        << ", base " << Valor(prBanco, "select cast(coalesce(sum(BDBASEICMS), 0) * 100 as bigint) from " + t + "ITENS where BDCODEMP = " + e)
        << ", icms " << Valor(prBanco, "select cast(coalesce(sum(BDVLRICMS), 0) * 100 as bigint) from " + t + "ITENS where BDCODEMP = " + e)
        << ", ipi " << Valor(prBanco, "select cast(coalesce(sum(BDVLRIPI), 0) * 100 as bigint) from " + t + "ITENS where BDCODEMP = " + e)
        << ", base st " << Valor(prBanco, "select cast(coalesce(sum(BDBASEST), 0) * 100 as bigint) from " + t + "ITENS where BDCODEMP = " + e)
        // The ST of an entry comes back from register 53 as retained on entry (the register does not
        // tell the two apart): both are counted.
        << ", st " << Valor(prBanco, std::string("select cast(coalesce(sum(coalesce(BDVLRST, 0)") + (std::string(m) == "ENT" ? " + coalesce(BDICMSRETENT, 0)" : "") +
                                         "), 0) * 100 as bigint) from " + t + "ITENS where BDCODEMP = " + e)
        << ", produtos " << Valor(prBanco, "select count(*) from OKA_EMP_TMOVPRO" + std::string(m) + " where BDCODEMP = " + e)
        << ", valor produtos " << Valor(prBanco, "select cast(coalesce(sum(BDVLRITEM), 0) * 100 as bigint) from OKA_EMP_TMOVPRO" + std::string(m) + " where BDCODEMP = " + e)
        << "\n";
    }
    return s.str();
  }

  // The company's products as "code|description|NCM|unit", one a line, sorted (the code the
  // documents give, not the registry's key, which is each database's own).
  static std::string Produtos(teste::TBancoTeste& prBanco, int prEmp) {
    std::string w;
    for (const auto& r : prBanco.Conexao().ConsultaSQL(
             "select coalesce(trim(v.BDCODSAIDA), '') || '|' || coalesce(trim(v.BDDESCPROD), '') || '|' || "
             "coalesce(trim(v.BDNCMPROD), '') || '|' || coalesce(trim(u.BDAPEUNIMED), '') "
             "from TCADPRO_VINC v left join TUNIDADEMEDIDA u on u.BDCODUNIMED = v.BDCODUNIMED where v.BDCODEMP = " +
             std::to_string(prEmp) + " order by 1"))
      w += r.front().AsString() + "\n";
    return w;
  }

  // Company 1 of prBanco (created before) buys a note of three lines and sells a note of two CFOP,
  // stored by "escrita importar nfe".
  void NotasDeMarco(teste::TBancoTeste& prBanco) {
    TNota e1;
    e1.Numero = 10;
    e1.Linhas = {{.CFOP = "5102", .Prod = 100000, .Frete = 1000, .Seg = 250, .IPI = 10000},
                 {.CFOP = "5102", .Prod = 50000, .Isenta = true},
                 {.CFOP = "5403", .Prod = 20000, .ST = 3600}};
    TNota s1;
    s1.Numero = 20;
    s1.Emit = cEmpresa;
    s1.Dest = cFornecedor;
    s1.Linhas = {{.CFOP = "5102", .Prod = 30000}, {.CFOP = "5405", .Prod = 10000}};
    Grava(FPasta / "n1" / "e10.xml", TextoNota(e1));
    Grava(FPasta / "n1" / "s20.xml", TextoNota(s1));
    std::string s;
    EXPECT_EQ(teste::ExecutaEscrita(prBanco, "importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "n1").string()), s), 0) << s;
  }
  // The notes of March in company 1 of the source; the export writes its March.
  std::filesystem::path ArquivoExportado() {
    EXPECT_EQ(teste::DuasEmpresasComando(FOrigem), "");
    NotasDeMarco(FOrigem);
    std::string s;
    const auto wSaida = FPasta / "sintegra";
    std::filesystem::create_directories(wSaida);
    EXPECT_EQ(teste::ExecutaEscrita(FOrigem, "exportar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                                                 teste::EmAspasShell(wSaida.string()),
                                    s),
              0)
        << s;
    for (const auto& f : std::filesystem::recursive_directory_iterator(wSaida))
      if (f.is_regular_file()) return f.path();
    ADD_FAILURE() << "a exportação não escreveu arquivo: " << s;
    return {};
  }
  int Importa(int prEmp, const std::filesystem::path& prArquivo, std::string& prSaida, const std::string& prMais = "") {
    return teste::ExecutaEscrita(FDestino,
                                 "importar sintegra --empresa " + std::to_string(prEmp) +
                                     " --inicio 2024-03-01 --fim 31/03/2024 " + prMais + teste::EmAspasShell(prArquivo.string()),
                                 prSaida);
  }
};

TEST_F(ImportarSintegraComando, TheExportedFileIsStoredOnceInAnotherDatabaseAndRefusedForAnotherCompany) {
  const auto wArquivo = ArquivoExportado();
  ASSERT_FALSE(wArquivo.empty());
  ASSERT_EQ(teste::DuasEmpresasComando(FDestino), "");
  // The other company of the destination holds a note of its own, which the refused run leaves.
  TNota e2;
  e2.Numero = 30;
  e2.Dest = cOutra;
  e2.Linhas = {{.CFOP = "5102", .Prod = 70000}};
  Grava(FPasta / "n2" / "e30.xml", TextoNota(e2));
  std::string s;
  ASSERT_EQ(teste::ExecutaEscrita(FDestino, "importar nfe --empresa 2 " + teste::EmAspasShell((FPasta / "n2").string()), s), 0) << s;
  const std::string wOutraAntes = Retrato(FDestino, 2);

  ASSERT_EQ(Importa(1, wArquivo, s), 0) << s;
  // The file carries no access key of its model 55 notes: the review tells it, and stores them.
  // The entry's exempt line is a register 50 of its own (rate 0).
  EXPECT_NE(s.find("Linhas lidas: 19; documentos importados: 2; já gravados: 0;"), std::string::npos) << s;
  EXPECT_NE(s.find("recusados: 0"), std::string::npos) << s;
  const std::string wOrigem = Retrato(FOrigem, 1);
  EXPECT_EQ(Retrato(FDestino, 1), wOrigem) << s;
  EXPECT_NE(wOrigem.find("ENT: notas 1, itens 2, contábil 184850, base 100000, icms 18000, ipi"),
            std::string::npos)
      << wOrigem;
  EXPECT_NE(wOrigem.find("SAI: notas 1, itens 2,"), std::string::npos) << wOrigem;
  // The exit's two CFOP are two items.
  EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 1 and BDCODNAT in (5102000, 5405000)"), 2);
  EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1 and BDCODTIPO = 105"), 1);
  // The supplier is registered once, with its document.
  EXPECT_EQ(Valor(FDestino, "select count(*) from TTERCEIRO where BDCGCTER = '98.765.432/0001-98'"), 1);
  // Register 75 brings the products the notes use, with their description, NCM and unit.
  const std::string wProdutos = Produtos(FOrigem, 1);
  EXPECT_FALSE(wProdutos.empty());
  EXPECT_EQ(Produtos(FDestino, 1), wProdutos);
  ConfereLivros(FDestino);

  // Again: nothing doubles.
  ASSERT_EQ(Importa(1, wArquivo, s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 0; já gravados: 2; inconsistentes: 0; recusados: 0"), std::string::npos) << s;
  EXPECT_EQ(Retrato(FDestino, 1), wOrigem);
  EXPECT_EQ(Valor(FDestino, "select count(*) from TTERCEIRO where BDCGCTER = '98.765.432/0001-98'"), 1);
  EXPECT_EQ(Produtos(FDestino, 1), wProdutos);
  ConfereLivros(FDestino);

  // Another company: refused, both CNPJ named, its rows untouched.
  EXPECT_EQ(Importa(2, wArquivo, s), 1) << s;
  EXPECT_NE(s.find("O arquivo selecionado não pertence a esta empresa!"), std::string::npos) << s;
  EXPECT_NE(s.find("11.222.333/0001-81"), std::string::npos) << s;
  EXPECT_NE(s.find("recusados: 1"), std::string::npos) << s;
  EXPECT_EQ(Retrato(FDestino, 2), wOutraAntes);
  ConfereLivros(FDestino);
}

// A database that already holds participants (the office's, from code 1): the file's supplier, new
// to it, is registered under a code of its own and the office's participant stays as it was.
TEST_F(ImportarSintegraComando, ASupplierNewToADatabaseWithParticipantsTakesACodeOfItsOwn) {
  const auto wArquivo = ArquivoExportado();
  ASSERT_FALSE(wArquivo.empty());
  ASSERT_EQ(teste::DuasEmpresasComando(FDestino), "");
  FDestino.Conexao().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (1, 'Do escritório', "
                             "'44.555.666/0001-81')");
  std::string s;
  for (int wVez : {1, 2}) {
    SCOPED_TRACE(wVez);
    ASSERT_EQ(Importa(1, wArquivo, s), 0) << s;
    EXPECT_NE(s.find("recusados: 0"), std::string::npos) << s;
    EXPECT_EQ(Valor(FDestino, "select count(*) from TTERCEIRO where BDCGCTER = '98.765.432/0001-98' and BDCODTER <> 1"), 1)
        << s;
    EXPECT_EQ(Valor(FDestino, "select count(*) from TTERCEIRO where BDCODTER = 1 and BDNOMETER = 'Do escritório' and "
                              "BDCGCTER = '44.555.666/0001-81'"),
              1);
    EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVENT e join TTERCEIRO t on t.BDCODTER = e.BDCODTER "
                              "where e.BDCODEMP = 1 and t.BDCGCTER = '98.765.432/0001-98'"),
              1)
        << s;
    ConfereLivros(FDestino);
  }
}

TEST_F(ImportarSintegraComando, WithoutTheProductRegistryOptionRegister75IsLeftOut) {
  const auto wArquivo = ArquivoExportado();
  ASSERT_FALSE(wArquivo.empty());
  ASSERT_EQ(teste::DuasEmpresasComando(FDestino), "");
  const std::string wAntes = Produtos(FDestino, 1);
  std::string s;
  ASSERT_EQ(Importa(1, wArquivo, s, "--sem-cadastro-produtos --sem-inventario "), 0) << s;
  EXPECT_NE(s.find("documentos importados: 2;"), std::string::npos) << s;
  EXPECT_EQ(Produtos(FDestino, 1), wAntes);
  EXPECT_EQ(Retrato(FDestino, 1), Retrato(FOrigem, 1));
  ConfereLivros(FDestino);
}

TEST_F(ImportarSintegraComando, Register61NeedsItsParticipantAndNature) {
  ASSERT_EQ(teste::DuasEmpresasComando(FDestino), "");
  auto n = [](long long v, size_t w) {
    std::string t = std::to_string(v);
    return std::string(w > t.size() ? w - t.size() : 0, '0') + t;
  };
  const std::string wReg10 = "10" + std::string("11222333000181") + std::string(14, ' ') + std::string(35, ' ') +
                             std::string(30, ' ') + "SP" + n(0, 10) + "20240301" + "20240331" + "331";
  auto r61 = [&](const std::string& d, int i, int f) {
    return "61" + std::string(28, ' ') + d + "02" + "D    " + n(i, 6) + n(f, 6) + n(10000, 13) + n(10000, 13) + n(1800, 12) +
           n(0, 13) + n(0, 13) + "1800 ";
  };
  const auto wArquivo = FPasta / "r61.txt";
  Grava(wArquivo, wReg10 + "\r\n" + r61("20240310", 1, 40) + "\r\n" + r61("20240311", 41, 80) + "\r\n");
  std::string s;
  EXPECT_EQ(Importa(1, wArquivo, s), 1) << s;
  EXPECT_NE(s.find("informe --participante-61 e --natureza-61"), std::string::npos) << s;
  EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"), 0);
  FDestino.Conexao().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values "
                             "(900, 'Consumidor', '98.765.432/0001-98', 'ISENTO', 3550308)");
  EXPECT_EQ(Importa(1, wArquivo, s, "--participante-61 900 --natureza-61 5102 "), 0) << s;
  EXPECT_NE(s.find("documentos importados: 2; "), std::string::npos) << s;
  EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDCODTER = 900"), 2);
  EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 1 and BDCODNAT = 5102000"), 2);
  ConfereLivros(FDestino);
}

TEST_F(ImportarSintegraComando, BadCommandLinesAreRefusedWithExitCodeTwo) {
  ASSERT_EQ(teste::DuasEmpresasComando(FDestino), "");
  Grava(FPasta / "vazio.txt", "");
  std::string s;
  EXPECT_EQ(teste::ExecutaEscrita(FDestino, "importar sintegra --empresa 1 --inicio 2024-03-31 --fim 2024-03-01 x.txt", s), 2) << s;
  EXPECT_EQ(teste::ExecutaEscrita(FDestino, "importar sintegra --empresa x --inicio 2024-03-01 --fim 2024-03-31 x.txt", s), 2) << s;
  EXPECT_EQ(teste::ExecutaEscrita(FDestino, "importar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 2) << s;
  EXPECT_EQ(teste::ExecutaEscrita(FDestino,
                                  "importar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --condicao talvez " +
                                      teste::EmAspasShell((FPasta / "vazio.txt").string()),
                                  s),
            2)
      << s;
}


// A Sintegra file of company 1 (Demo, SP) written field by field from the layout: a cash-register
// reading (60M) with its totalisers (60A: ST, exempt, not taxed and a rate, in the order an export
// writes them), the inventory of March (74) and the products it names (75).
std::string N(long long v, size_t w) {
  std::string t = std::to_string(v);
  return std::string(w > t.size() ? w - t.size() : 0, '0') + t;
}
std::string T(const std::string& v, size_t w) { return (v + std::string(w, ' ')).substr(0, w); }

// Register 90 of the lines prTexto (CR LF ended) of company prCNPJ: the count of each type from 50
// on and of every line of the file, as the layout has it.
std::string Registro90(const std::string& prCNPJ, const std::string& prTexto) {
  std::map<std::string, long long> c;
  long long n = 1;
  for (size_t i = 0; i < prTexto.size();) {
    const size_t j = prTexto.find("\r\n", i);
    const std::string l = prTexto.substr(i, j - i);
    i = j == std::string::npos ? prTexto.size() : j + 2;
    if (l.empty()) continue;
    ++n;
    if (l.substr(0, 2) >= "50") ++c[l.substr(0, 2)];
  }
  std::string w = "90" + prCNPJ + T("ISENTO", 14);
  for (const auto& [t, q] : c) w += t + N(q, 8);
  return T(w + "99" + N(n, 8), 125) + "1";
}
const std::string cSerieECF = "BE0123456789";
std::string Linha60M(const std::string& prData, int prCRZ, long long prBruta, long long prGT) {
  return "60M" + prData + T(cSerieECF, 20) + N(1, 3) + "2D" + N(100, 6) + N(180, 6) + N(prCRZ, 6) + N(1, 3) +
         N(prBruta, 16) + N(prGT, 16) + std::string(37, ' ');
}
std::string Linha60A(const std::string& prData, const std::string& prCodigo, long long prValor) {
  return "60A" + prData + T(cSerieECF, 20) + T(prCodigo, 4) + N(prValor, 12) + std::string(79, ' ');
}
std::string Linha74(const std::string& prCodigo, long long prQtd, long long prTotal) {
  // Goods of the company itself: no owner's document, registration or state.
  return "74" + std::string("20240331") + T(prCodigo, 14) + N(prQtd, 13) + N(prTotal, 13) + "1" + N(0, 14) +
         std::string(14, ' ') + "  " + std::string(45, ' ');
}
std::string Linha75(const std::string& prCodigo, const std::string& prNCM, const std::string& prDescricao) {
  return "75" + std::string("20240301") + "20240331" + T(prCodigo, 14) + T(prNCM, 8) + T(prDescricao, 53) + T("UN", 6) +
         N(0, 5) + N(0, 4) + N(0, 5) + N(0, 13);
}
// The lines of a register type; the product code of 74 and 75 without the zeros the export pads it
// with on the left (the code is the same product).
std::vector<std::string> Registros(const std::vector<std::string>& prLinhas, const std::string& prTipo) {
  std::vector<std::string> w;
  for (std::string l : prLinhas) {
    if (l.rfind(prTipo, 0) != 0) continue;
    const size_t p = prTipo == "74" ? 10 : prTipo == "75" ? 18 : std::string::npos;
    if (p != std::string::npos && l.size() >= p + 14) {
      std::string c = l.substr(p, 14);
      c.erase(0, c.find_first_not_of("0 "));
      l.replace(p, 14, T(c, 14));
    }
    w.push_back(l);
  }
  return w;
}

// An entry of two rates (one CFOP at 12% and 18% in two register 50 lines) imported by the command
// keeps its rows by rate; a second run stores nothing more; deleted through the entries' manager
// it leaves none of them behind, and imported again it gets them back once. A row by rate whose
// item is gone is an orphan the documents' check names.
TEST_F(ImportarSintegraComando, AnEntryOfTwoRatesTakesItsRowsByRateWithItWhenDeleted) {
  ASSERT_EQ(teste::DuasEmpresasComando(FDestino), "");
  auto l50 = [](long long prTotal, long long prBase, long long prICMS, const std::string& prAliq) {
    return "50" + std::string(cFornecedor) + T("ISENTO", 14) + "20240305" + "SP" + "01" + T("1", 3) + N(30, 6) + "1102" +
           "T" + N(prTotal, 13) + N(prBase, 13) + N(prICMS, 13) + N(0, 13) + N(0, 13) + prAliq + "N";
  };
  const std::string l10 = "10" + std::string(cEmpresa) + std::string(14, ' ') + T("DEMO", 35) + T("SAO PAULO", 30) + "SP" +
                          N(0, 10) + "20240301" + "20240331" + "331";
  const std::string l90 = Registro90(cEmpresa, l10 + "\r\n" + l50(10000, 10000, 1200, "1200") + "\r\n" +
                                                  l50(5000, 5000, 900, "1800") + "\r\n");
  const auto wArquivo = FPasta / "duas-aliquotas.txt";
  Grava(wArquivo, l10 + "\r\n" + l50(10000, 10000, 1200, "1200") + "\r\n" + l50(5000, 5000, 900, "1800") + "\r\n" + l90 +
                      "\r\n");
  const std::string wPorAliquota =
      "select count(*) from OKA_EMP_TMOVENTVARALIQ v where v.BDCODEMP = 1";
  const std::string wAliquotas =
      "select sum(cast(v.BDALIQICMS * 100 as bigint) * 1000000 + cast(v.BDVLRICMS * 100 as bigint)) from "
      "OKA_EMP_TMOVENTVARALIQ v where v.BDCODEMP = 1";
  std::string s;
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE("vez " + std::to_string(wVez));
    ASSERT_EQ(Importa(1, wArquivo, s), 0) << s;
    EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1"), 1) << s;
    EXPECT_EQ(Valor(FDestino, wPorAliquota), 2) << s;
    EXPECT_EQ(Valor(FDestino, wAliquotas), 1200 * 1000000LL + 1200 + 1800 * 1000000LL + 900);
    ConfereLivros(FDestino);
  }

  // Deleted on the entries' screen: the entry goes with its items and their rows by rate.
  {
    TConexaoBanco* wAntes = TConexaoBanco::TemAtual() ? &TConexaoBanco::Atual() : nullptr;
    TConexaoBanco::DefineAtual(&FDestino.Conexao());
    {
      TComponent wTela(nullptr);
      auto* H = TLancamentoEntradaMGR::CreateMgr(&wTela, true, false);
      H->CommandText("select * from OKA_EMP_TMOVENT where BDCODEMP = 1");
      auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, false);
      I->Inicializa();
      I->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = 1 order by BDORDEM");
      H->First();
      ASSERT_FALSE(H->Eof());
      H->Delete();
    }
    TConexaoBanco::DefineAtual(wAntes);
  }
  EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1"), 0);
  EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVENTITENS where BDCODEMP = 1"), 0);
  EXPECT_EQ(Valor(FDestino, wPorAliquota), 0);
  ConfereLivros(FDestino);

  // Imported again: stored once more, with its two rows.
  ASSERT_EQ(Importa(1, wArquivo, s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 1; já gravados: 0;"), std::string::npos) << s;
  EXPECT_EQ(Valor(FDestino, wPorAliquota), 2);
  EXPECT_EQ(Valor(FDestino, wAliquotas), 1200 * 1000000LL + 1200 + 1800 * 1000000LL + 900);
  ConfereLivros(FDestino);

  // Replaced by an entry staged in the entries' import session that names it (as an import storing
  // the note again stages it): the stored entry's rows by rate go with it.
  const long long wChave = Valor(FDestino, "select BDCHAVE from OKA_EMP_TMOVENT where BDCODEMP = 1");
  const long long wTer = Valor(FDestino, "select BDCODTER from OKA_EMP_TMOVENT where BDCODEMP = 1");
  const long long wNat = Valor(FDestino, "select first 1 BDCODNAT from OKA_EMP_TMOVENTITENS where BDCODEMP = 1");
  {
    TConexaoBanco* wAntes = TConexaoBanco::TemAtual() ? &TConexaoBanco::Atual() : nullptr;
    TConexaoBanco::DefineAtual(&FDestino.Conexao());
    bool wGravou = false;
    std::string wErro;
    {
      TComponent wSessao(nullptr);
      auto* H = TLancamentoEntradaMGR::CreateMgr(&wSessao, false, true, true);
      auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, false, true);
      H->AddAggregateDAO(I);
      H->ConfiguraSessao(100);
      TDateTime d;
      TryEncodeDate(2024, 3, 5, d);
      H->Append();
      H->FN("BDCODEMP").SetAsInteger(1);
      H->FN("BDCHAVE").SetAsInteger(static_cast<int>(wChave) + 1000);
      H->FN("BDEDITCHAVE").SetAsInteger(static_cast<int>(wChave));
      H->FN("BDNUMDOCINI").SetAsString("30");
      H->FN("BDDATAENTRADAENT").SetAsDateTime(d);
      H->FN("BDDATAEMISSAO").SetAsDateTime(d);
      H->FN("BDCODTER").SetAsInteger(static_cast<int>(wTer));
      H->FN("BDCONDPGTO").SetAsInteger(0);
      H->FN("BDCODSITNF").SetAsInteger(0);
      H->FN("BDVALORNOTA").SetAsCurrency(Currency::Parse("150.00"));
      H->Post();
      I->Append();
      I->FN("BDCODEMP").SetAsInteger(1);
      I->FN("BDCHAVE").SetAsInteger(static_cast<int>(wChave) + 1000);
      I->FN("BDORDEM").SetAsInteger(1);
      I->FN("BDCODNAT").SetAsInteger(static_cast<int>(wNat));
      I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse("150.00"));
      I->Post();
      H->DescarregaSessao();
      wGravou = H->GravaTemporarioNaBase();
      wErro = H->GetErroGravacao();
    }
    TConexaoBanco::DefineAtual(wAntes);
    ASSERT_TRUE(wGravou) << wErro;
  }
  EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1 and BDCHAVE = " + std::to_string(wChave)), 1);
  EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVENTITENS where BDCODEMP = 1"), 1);
  EXPECT_EQ(Valor(FDestino, wPorAliquota), 0);
  ConfereLivros(FDestino);

  // A row by rate of an item that does not exist is named by the orphan check.
  FDestino.Conexao().ExecSQL("insert into OKA_EMP_TMOVENTVARALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMICMS, BDALIQICMS) "
                             "values (1, 999999, 1, 1, 12)");
  const auto o = teste::OrfaosDocumentos(FDestino.Conexao());
  ASSERT_EQ(o.size(), 1u) << teste::DescreveOrfaos(o);
  EXPECT_EQ(o.front().Tabela, "OKA_EMP_TMOVENTVARALIQ");
  EXPECT_EQ(o.front().Pai, "OKA_EMP_TMOVENTITENS");
  EXPECT_EQ(o.front().Linhas, 1);
}

// Companies of Minas Gerais declare the exempt and other amounts of every item in the state
// declaration (DAPI) rows: from the item's product lines when they add up to the item (a row of the
// lines' CST 040, DAPI type 1), else from the item itself (CST 090, type 8). A wholesale note (key 1
// of the run) of twelve CFOP whose register 50 lines come on both sides of those of the notes after
// it up to key 11, which is still open when the wholesale note is complete: the item of order 12 of
// key 1 and the item of order 2 of key 11, and those of orders 11 and 1, are told apart although
// their key and order written one after the other read the same; each item is judged by its own
// lines. The same for the entries. Again: nothing doubles; another company of the state gets the
// same rows, and the first keeps its own.
TEST_F(ImportarSintegraComando, EveryItemOfAMinasGeraisCompanyIsDeclaredFromItsOwnProductLines) {
  std::string s;
  for (const char* a : {"empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf MG --municipio 3106200",
                        "empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf MG --municipio 3106200"})
    ASSERT_EQ(teste::ExecutaEscrita(FDestino, a, s), 0) << s;
  // The register 50 lines in the order of the file, one an item (a CFOP of the note).
  struct TItem {
    int Nota;
    int CFOP;  // of an exit; the entry (bought in the state, as the exit is sold in it) the same less 4000
    long long Total;  // exempt (CST 040 on its product lines)
    std::vector<long long> Linhas;
    // A part taxed at 18% in a register 50 line of its own before the exempt one (another rate of
    // the same CFOP, one item), with its product line.
    long long Tributado = 0;
  };
  const int cCFOPs[] = {5101, 5102, 5103, 5104, 5105, 5106, 5109, 5110, 5111, 5112, 5113, 5114};
  std::vector<TItem> wItens;
  for (int i = 0; i < 10; ++i) wItens.push_back({1, cCFOPs[i], 10000LL * (i + 1), {10000LL * (i + 1)}});
  for (int n = 2; n <= 10; ++n) wItens.push_back({n, 5102, 1000LL * n, {1000LL * n}});
  wItens.push_back({11, 5101, 8000, {8000}});    // key 11, order 1
  wItens.push_back({11, 5102, 20000, {20000}});  // key 11, order 2
  // Key 1, order 11: two lines that add up to its 1,100.00; order 12: lines of 1,000.00 of its
  // 1,200.00, short by what key 11's order 2 holds. The wholesale note is complete here.
  wItens.push_back({1, cCFOPs[10], 110000, {5000, 105000}});
  wItens.push_back({1, cCFOPs[11], 120000, {100000}});
  wItens.push_back({12, 5102, 5000, {2000, 2000}});  // lines short of the item: the item declares itself
  wItens.push_back({11, 5103, 3000, {3000}});        // the last line of key 11
  wItens.push_back({13, 5102, 5000, {5000}, 10000});  // the exempt lines count once, not once a rate
  for (int c : cCFOPs)
    for (int m : {c, c - 4000})
      FDestino.Conexao().ExecSQL("update or insert into OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) values (" +
                                 std::to_string(m * 1000) + ", 'NATUREZA " + std::to_string(m) + "') matching (BDCODNAT)");

  // The file of a company: register 50 lines first, then the product lines of register 54.
  auto Arquivo = [&](const std::string& prCNPJ) {
    std::string w50, w54;
    for (bool wSaida : {false, true}) {
      std::map<int, int> wItemNaNota;
      for (const TItem& i : wItens) {
        const std::string wCFOP = std::to_string(wSaida ? i.CFOP : i.CFOP - 4000);
        const std::string wNumero = N(100 + i.Nota, 6);
        auto l50 = [&](long long prTotal, long long prBase, long long prIsentas, long long prAliq) {
          w50 += "50" + std::string(cFornecedor) + T("ISENTO", 14) + "20240305" + "MG" + "01" + T("1", 3) + wNumero + wCFOP +
                 (wSaida ? "P" : "T") + N(prTotal, 13) + N(prBase, 13) + N(prBase * prAliq / 10000, 13) + N(prIsentas, 13) +
                 N(0, 13) + N(prAliq, 4) + "N\r\n";
        };
        auto l54 = [&](const std::string& prCST, long long prValor, long long prBase, long long prAliq) {
          w54 += "54" + std::string(cFornecedor) + "01" + T("1", 3) + wNumero + wCFOP + prCST + N(++wItemNaNota[i.Nota], 3) +
                 T("P" + std::to_string(wItemNaNota[i.Nota]), 14) + N(1000, 11) + N(prValor, 12) + N(0, 12) + N(prBase, 12) +
                 N(0, 12) + N(0, 12) + N(prAliq, 4) + "\r\n";
        };
        if (i.Tributado > 0) {
          l50(i.Tributado, i.Tributado, 0, 1800);
          l54("000", i.Tributado, i.Tributado, 1800);
        }
        l50(i.Total, 0, i.Total, 0);
        for (long long v : i.Linhas) l54("040", v, 0, 0);
      }
    }
    const std::string l10 = "10" + prCNPJ + std::string(14, ' ') + T("DEMO", 35) + T("BELO HORIZONTE", 30) + "MG" +
                            N(0, 10) + "20240301" + "20240331" + "331";
    const std::string l90 = Registro90(prCNPJ, l10 + "\r\n" + w50 + w54);
    const auto p = FPasta / (prCNPJ + ".txt");
    Grava(p, l10 + "\r\n" + w50 + w54 + l90 + "\r\n");
    return p;
  };
  auto Reais = [](long long c) { return std::to_string(c / 100) + "." + N(c % 100, 2); };
  // What each item should declare, by the sums of its lines: "note|CFOP|kind|DAPI type|value". An
  // item whose lines do not add up to it declares its own value, of the situation its lines give it
  // (040, exempt: type 1, as theirs).
  auto Esperado = [&](bool prSaida) {
    std::vector<std::string> w;
    for (const TItem& i : wItens) {
      long long wLinhas = 0;
      for (long long v : i.Linhas) wLinhas += v;
      const bool wDasLinhas = wLinhas == i.Total;
      w.push_back(std::to_string(100 + i.Nota) + "|" + std::to_string((prSaida ? i.CFOP : i.CFOP - 4000) * 1000) + "|" +
                  "1|1|" + Reais(wDasLinhas ? wLinhas : i.Total));
    }
    std::sort(w.begin(), w.end());
    return w;
  };
  auto Declarado = [&](int prEmp, bool prSaida) {
    const std::string m = prSaida ? "SAI" : "ENT";
    std::vector<std::string> w;
    for (const auto& r : FDestino.Conexao().ConsultaSQL(
             "select trim(H.BDNUMDOCINI) || '|' || I.BDCODNAT || '|' || D.BDTIPOISEOUT || '|' || coalesce(D.BDCODTIPODAPI, 0) || "
             "'|' || CAST(D.BDVALOR AS NUMERIC(18,2)) from OKA_EMP_TMOV" + m + "STDAPI D join OKA_EMP_TMOV" + m +
             " H on H.BDCODEMP = D.BDCODEMP and H.BDCHAVE = D.BDCHAVE join OKA_EMP_TMOV" + m +
             "ITENS I on I.BDCODEMP = D.BDCODEMP and I.BDCHAVE = D.BDCHAVE and I.BDORDEM = D.BDORDEM where D.BDCODEMP = " +
             std::to_string(prEmp) + " order by 1"))
      w.push_back(r[0].AsString());
    return w;
  };
  const auto wArquivo1 = Arquivo(cEmpresa);
  for (int wVez : {1, 2}) {
    SCOPED_TRACE(wVez);
    ASSERT_EQ(Importa(1, wArquivo1, s), 0) << s;
    // The supplier is of the company's state: its entries are in-state (1xxx), none out of place.
    EXPECT_EQ(s.find("natureza de operação inválida"), std::string::npos) << s;
    for (bool wSaida : {false, true}) {
      SCOPED_TRACE(wSaida ? "saídas" : "entradas");
      EXPECT_EQ(Declarado(1, wSaida), Esperado(wSaida));
    }
    ConfereLivros(FDestino);
  }
  ASSERT_EQ(Importa(2, Arquivo("11444777000161"), s), 0) << s;
  EXPECT_EQ(s.find("natureza de operação inválida"), std::string::npos) << s;
  for (bool wSaida : {false, true}) {
    SCOPED_TRACE(wSaida ? "saídas" : "entradas");
    EXPECT_EQ(Declarado(2, wSaida), Esperado(wSaida));
    EXPECT_EQ(Declarado(1, wSaida), Esperado(wSaida));
  }
  ConfereLivros(FDestino);
}

// A company of São Paulo buys twelve notes from a supplier of its state (CFOP 1102) and sells
// twelve to it (5102), numbered alike: the run stores the 24 notes as they are, none out of place
// (an in-state purchase is an entry of 1xxx); the second run stores nothing and counts the 24
// notes stored before, the entries and the exits each, one "já está lançado" line each; another
// company gets its own 24, and so does a third registered with its state and no city. The
// supplier's in-state purchase by "escrita importar nfe" is taken the same way. The books and the
// documents' links checked after every run.
TEST_F(ImportarSintegraComando, EntriesAndExitsOfAnInStateSupplierAreEachCountedOnEveryRun) {
  ASSERT_EQ(teste::DuasEmpresasComando(FDestino), "");
  const char* cSemCidade = "11555888000145";
  std::string s;
  ASSERT_EQ(teste::ExecutaEscrita(FDestino, std::string("empresa criar --codigo 3 --nome Terceira --cnpj ") + cSemCidade + " --uf SP", s), 0) << s;
  for (const char* n : {"(1102000, 'COMPRA PARA COMERCIALIZAÇÃO')", "(5102000, 'VENDA DE MERCADORIA')"})
    FDestino.Conexao().ExecSQL(std::string("update or insert into OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) values ") + n +
                               " matching (BDCODNAT)");
  auto Arquivo = [&](const std::string& prCNPJ) {
    std::string w50;
    for (const char* wCFOP : {"1102", "5102"})
      for (int n = 1; n <= 12; ++n)
        w50 += "50" + std::string(cFornecedor) + T("ISENTO", 14) + "20240305" + "SP" + "01" + T("1", 3) + N(200 + n, 6) +
               wCFOP + (wCFOP[0] == '1' ? "T" : "P") + N(10000LL * n, 13) + N(10000LL * n, 13) + N(1800LL * n, 13) +
               N(0, 13) + N(0, 13) + N(1800, 4) + "N\r\n";
    const auto p = FPasta / (prCNPJ + "-24.txt");
    const std::string t = "10" + prCNPJ + std::string(14, ' ') + T("DEMO", 35) + T("SAO PAULO", 30) + "SP" + N(0, 10) +
                          "20240301" + "20240331" + "331\r\n" + w50;
    Grava(p, t + Registro90(prCNPJ, t) + "\r\n");
    return p;
  };
  auto Linhas = [](const std::string& prSaida, const std::string& prTexto) {
    size_t c = 0;
    for (size_t p = prSaida.find(prTexto); p != std::string::npos; p = prSaida.find(prTexto, p + 1)) ++c;
    return c;
  };
  for (int wEmp : {1, 2, 3}) {
    const auto wArquivo = Arquivo(wEmp == 1 ? cEmpresa : wEmp == 2 ? cOutra : cSemCidade);
    const std::string e = std::to_string(wEmp);
    struct TVez {
      const char* Resumo;
      size_t JaLancados;
    };
    for (const TVez& v : {TVez{"documentos importados: 24; já gravados: 0; inconsistentes: 0; recusados: 0", 0},
                          TVez{"documentos importados: 0; já gravados: 24; inconsistentes: 0; recusados: 0", 24}}) {
      SCOPED_TRACE("empresa " + e + ": " + v.Resumo);
      ASSERT_EQ(Importa(wEmp, wArquivo, s), 0) << s;
      EXPECT_NE(s.find(v.Resumo), std::string::npos) << s;
      EXPECT_EQ(Linhas(s, "já está lançado na empresa"), v.JaLancados) << s;
      EXPECT_EQ(Linhas(s, "natureza de operação inválida"), 0u) << s;
      for (const char* m : {"ENT", "SAI"}) {
        EXPECT_EQ(Valor(FDestino, std::string("select count(*) from OKA_EMP_TMOV") + m + " where BDCODEMP = " + e), 12) << m;
        EXPECT_EQ(Valor(FDestino, std::string("select cast(sum(BDVLRCONTAB) * 100 as bigint) from OKA_EMP_TMOV") + m +
                                      "ITENS where BDCODEMP = " + e),
                  10000LL * 78)
            << m;
      }
      ConfereLivros(FDestino);
    }
  }
  EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVENTITENS where BDCODNAT <> 1102000"), 0);

  // The same supplier's in-state purchase by the NF-e import: an entry of 1102, no finding.
  TNota wCompra;
  wCompra.Numero = 300;
  wCompra.Linhas = {{.CFOP = "5102", .Prod = 40000}};
  Grava(FPasta / "nfe" / "e300.xml", TextoNota(wCompra));
  ASSERT_EQ(teste::ExecutaEscrita(FDestino, "importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "nfe").string()), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 1; já gravados: 0; inconsistentes: 0; recusados: 0"), std::string::npos) << s;
  EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVENTITENS I join OKA_EMP_TMOVENT H on H.BDCODEMP = I.BDCODEMP "
                            "and H.BDCHAVE = I.BDCHAVE where H.BDCODEMP = 1 and H.BDNUMDOCINI = '300' and I.BDCODNAT = 1102000"),
            1);
  ConfereLivros(FDestino);
}

class ImportarSintegraReducoes : public ImportarSintegraComando {
protected:
  std::vector<std::string> FLinhas;
  std::filesystem::path FArquivo;
  void SetUp() override {
    ImportarSintegraComando::SetUp();
    const std::string d1 = "20240305", d2 = "20240306";
    FLinhas = {"10" + std::string("11222333000181") + std::string(14, ' ') + T("DEMO", 35) + T("SAO PAULO", 30) + "SP" +
                   N(0, 10) + "20240301" + "20240331" + "331",
               Linha60M(d1, 40, 55000, 1000000),
               Linha60A(d1, "F", 15000),
               Linha60A(d1, "I", 5000),
               Linha60A(d1, "N", 5000),
               Linha60A(d1, "1800", 30000),
               Linha60M(d2, 41, 30000, 1030000),
               Linha60A(d2, "1200", 30000),
               Linha74("P1", 2500, 800),
               Linha74("P2", 10000, 150000),
               Linha75("P1", "22030000", "CERVEJA LATA 350ML"),
               Linha75("P2", "22021000", "AGUA MINERAL 500ML")};
    std::string t;
    for (const std::string& l : FLinhas) t += l + "\r\n";
    t += Registro90("11222333000181", t) + "\r\n";
    FArquivo = FPasta / "fixture.txt";
    Grava(FArquivo, t);
  }
  static void Naturezas(teste::TBancoTeste& prBanco) {
    for (const char* n : {"(5102000, 'VENDA DE MERCADORIA')", "(5405000, 'VENDA COM ST')"})
      prBanco.Conexao().ExecSQL(std::string("update or insert into OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) values ") + n +
                                " matching (BDCODNAT)");
  }
  static int ImportaEm(teste::TBancoTeste& prBanco, const std::filesystem::path& prArquivo, std::string& prSaida,
                       const std::string& prMais = "--natureza-60 5102 --natureza-st-60 5405 ") {
    return teste::ExecutaEscrita(prBanco,
                                 "importar sintegra --empresa 1 --inicio 2024-03-01 --fim 31/03/2024 " + prMais +
                                     teste::EmAspasShell(prArquivo.string()),
                                 prSaida);
  }
  // The March file of company 1 written by the export, with the inventory of 31/03/2024.
  std::string Exporta(teste::TBancoTeste& prBanco, const std::string& prPasta) {
    const auto wSaida = FPasta / prPasta;
    std::filesystem::create_directories(wSaida);
    std::string s;
    EXPECT_EQ(teste::ExecutaEscrita(prBanco, "exportar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 "
                                             "--inventario 2024-03-31 --pasta " + teste::EmAspasShell(wSaida.string()),
                                    s),
              0)
        << s;
    for (const auto& f : std::filesystem::recursive_directory_iterator(wSaida))
      if (f.is_regular_file()) {
        std::ifstream i(f.path(), std::ios::binary);
        std::stringstream b;
        b << i.rdbuf();
        return b.str();
      }
    ADD_FAILURE() << "a exportação não escreveu arquivo: " << s;
    return {};
  }
};

TEST_F(ImportarSintegraReducoes, AFileWithReadingsNeedsTheirNaturesAndIsRefusedWholeWithoutThem) {
  ASSERT_EQ(teste::DuasEmpresasComando(FDestino), "");
  Naturezas(FDestino);
  std::string s;
  struct TCaso {
    const char* Mais;
    const char* Mensagem;
  };
  const TCaso cCasos[] = {
      {"", "informe --natureza-60 e --natureza-st-60 (ou --sem-reducoes-z para não importá-las; nada foi importado)."},
      {"--natureza-60 5102 ", "informe --natureza-st-60 (ou --sem-reducoes-z"},
  };
  for (const TCaso& k : cCasos) {
    EXPECT_EQ(ImportaEm(FDestino, FArquivo, s, k.Mais), 1) << s;
    EXPECT_NE(s.find(std::string("O arquivo tem reduções Z do registro 60: ") + k.Mensagem), std::string::npos) << s;
    EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TREDZ"), 0);
    EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVINV"), 0);
  }
  EXPECT_EQ(ImportaEm(FDestino, FArquivo, s, "--natureza-60 5102 --natureza-st-60 5405 --condicao-60 talvez "), 2) << s;
  // Without the readings the rest of the file is imported.
  EXPECT_EQ(ImportaEm(FDestino, FArquivo, s, "--sem-reducoes-z "), 0) << s;
  EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TREDZ"), 0);
  EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVINV where BDCODEMP = 1"), 2);
  ConfereLivros(FDestino);
}

// The fixture imported into a company, exported, the export imported into the same company of
// another database and exported again: the readings (60M, 60A) and the inventory (74) come back as
// the fixture wrote them, and both exports are equal but for what each database numbers its own.
TEST_F(ImportarSintegraReducoes, ReadingsAndInventoryComeBackAsTheyWent) {
  ASSERT_EQ(teste::DuasEmpresasComando(FOrigem), "");
  ASSERT_EQ(teste::DuasEmpresasComando(FDestino), "");
  Naturezas(FOrigem);
  Naturezas(FDestino);
  std::string s;
  ASSERT_EQ(ImportaEm(FOrigem, FArquivo, s), 0) << s;
  EXPECT_NE(s.find("Linhas lidas: 13; documentos importados: 0; já gravados: 0; inconsistentes: 0; recusados: 0; "
                   "reduções Z: 2\n"),
            std::string::npos)
      << s;
  ConfereLivros(FOrigem);
  EXPECT_EQ(Valor(FOrigem, "select count(*) from OKA_EMP_TREDZ where BDCODEMP = 1"), 2);
  const std::string e1 = Exporta(FOrigem, "e1");
  EXPECT_EQ(teste::ProblemasEstruturaSintegra(e1), std::vector<std::string>{});
  const std::vector<std::string> l1 = teste::LinhasSintegra(e1);
  for (const char* t : {"60", "74", "75"}) EXPECT_EQ(Registros(l1, t), Registros(FLinhas, t)) << t;

  const auto wE1 = FPasta / "e1.txt";
  Grava(wE1, e1);
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    ASSERT_EQ(ImportaEm(FDestino, wE1, s), 0) << s;
    ConfereLivros(FDestino);
    EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TREDZ where BDCODEMP = 1"), 2);
    EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVINV where BDCODEMP = 1"), 2);
    EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_BASE_TCADMAQMRC where BDCODEMP = 1"), 1);
    const std::string e2 = Exporta(FDestino, "e2_" + std::to_string(wVez));
    EXPECT_EQ(teste::ProblemasEstruturaSintegra(e2), std::vector<std::string>{});
    EXPECT_EQ(teste::LinhasSintegra(e2), l1);
  }
}


// The readings' per-CFOP lines take the participant and the observation text the command gives, on
// every run; a participant or a registered observation the database does not hold refuses the run
// before anything is read.
TEST_F(ImportarSintegraReducoes, PerCfopLinesTakeTheParticipantAndObservationGivenAndUnknownCodesAreRefused) {
  ASSERT_EQ(teste::DuasEmpresasComando(FDestino), "");
  Naturezas(FDestino);
  const std::string cNaturezas = "--natureza-60 5102 --natureza-st-60 5405 --sem-inventario ";
  std::string s;
  struct TCaso {
    const char* Mais;
    const char* Linha;
  };
  const TCaso cCasos[] = {{"--participante-60 900 ", "Participante 900 não cadastrado: nada foi importado."},
                          {"--participante-61 900 ", "Participante 900 não cadastrado: nada foi importado."},
                          {"--codigo-observacao-60 77 ", "Observação 77 não cadastrada: nada foi importado."}};
  for (const TCaso& k : cCasos) {
    EXPECT_EQ(ImportaEm(FDestino, FArquivo, s, cNaturezas + k.Mais), 1) << s;
    EXPECT_NE(s.find(k.Linha), std::string::npos) << s;
    EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TREDZ"), 0);
  }
  EXPECT_EQ(ImportaEm(FDestino, FArquivo, s, cNaturezas + "--participante-60 x "), 2) << s;

  FDestino.Conexao().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values "
                             "(900, 'Consumidor', '98.765.432/0001-98', 'ISENTO', 3550308)");
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    ASSERT_EQ(ImportaEm(FDestino, FArquivo, s,
                        cNaturezas + "--participante-60 900 --observacao-60 " +
                            teste::EmAspasShell("Vendas a consumidor final") + " "),
              0)
        << s;
    EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TREDZ where BDCODEMP = 1"), 2);
    EXPECT_GT(Valor(FDestino, "select count(*) from OKA_EMP_TREDZVARCFOP where BDCODEMP = 1"), 0);
    EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TREDZVARCFOP where BDCODEMP = 1 and (BDCODTER is "
                              "distinct from 900 or BDOBSERVACAO is distinct from 'Vendas a consumidor final')"),
              0);
    ConfereLivros(FDestino);
  }
}

// An observation template given to the readings' per-CFOP lines is filled with each line's reading:
// its reduction counter, coupons and final grand total, and the line's ST value; a marker of the
// entries has no value here and stays. The second run stores the same texts.
TEST_F(ImportarSintegraReducoes, AnObservationTemplateOfThePerCfopLinesIsFilledWithTheirReading) {
  ASSERT_EQ(teste::DuasEmpresasComando(FDestino), "");
  Naturezas(FDestino);
  std::string s;
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    ASSERT_EQ(ImportaEm(FDestino, FArquivo, s,
                        "--natureza-60 5102 --natureza-st-60 5405 --sem-inventario --observacao-60 " +
                            teste::EmAspasShell("Z *CRZ* cupons *CUPOMINI* a *CUPOMFIM* GT *GTFINAL* ST *VLRST* *NUMDOC*") +
                            " "),
              0)
        << s;
    const auto wLinhas = teste::LinhasComoTexto(
        FDestino.Conexao(),
        "select z.BDPOSCRZ, z.BDNUMCUPINI, z.BDNUMCUPFIN, cast(round(z.BDVALGTFINAL, 0) as bigint), "
        "cast(coalesce(v.BDVLRST, 0) as numeric(18,2)), v.BDOBSERVACAO from OKA_EMP_TREDZVARCFOP v join OKA_EMP_TREDZ z "
        "on z.BDCODEMP = v.BDCODEMP and z.BDCHAVE = v.BDCHAVE where v.BDCODEMP = 1 order by z.BDDATAREDZ, v.BDORDEMVARCFOP");
    ASSERT_FALSE(wLinhas.empty());
    for (const std::string& l : wLinhas) {
      std::vector<std::string> c;
      for (size_t a = 0, b; a <= l.size(); a = b + 1) {
        b = l.find('|', a);
        if (b == std::string::npos) b = l.size();
        c.push_back(l.substr(a, b - a));
      }
      ASSERT_EQ(c.size(), 6u) << l;
      EXPECT_EQ(c[5], "Z " + c[0] + " cupons " + c[1] + " a " + c[2] + " GT " + c[3] + " ST " + c[4] + " *NUMDOC*") << l;
    }
    ConfereLivros(FDestino);
  }
}

// The company's automatic cost-centre plan, applied by the command at the end of the run to the
// readings' per-CFOP lines, gives the stored lines their cost centres (each line's adding up to it);
// a second run stores them once, in place of the first's; another company with a plan of its own
// gets its own and leaves the first's as they were.
TEST_F(ImportarSintegraReducoes, TheCompanysCostCentrePlanGivesTheStoredReadingsTheirCostCentres) {
  ASSERT_EQ(teste::DuasEmpresasComando(FDestino), "");
  Naturezas(FDestino);
  teste::PlanoCentrosCustoLeituras(FDestino.Conexao(), 1, 3, 5);
  // The 5th: the line of rate 18% and the one of its exempt and not taxed totalisers (50.00 each) whole
  // to 73, the ST line 60/40; the 6th: its line of rate 12% whole to 73. Credit side (an exit's).
  const std::vector<std::string> cEsperadas = {"5|5102000|100.00|73|100.00|1", "5|5102000|300.00|73|300.00|1",
                                               "5|5405000|150.00|71|90.00|1", "5|5405000|150.00|72|60.00|1",
                                               "6|5102000|300.00|73|300.00|1"};
  std::string s;
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    ASSERT_EQ(ImportaEm(FDestino, FArquivo, s, "--natureza-60 5102 --natureza-st-60 5405 --sem-inventario "), 0) << s;
    EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TREDZ where BDCODEMP = 1"), 2);
    EXPECT_EQ(teste::CentrosCustoLeituras(FDestino, 1), cEsperadas) << s;
    ConfereLivros(FDestino);
  }

  // Company 2's file (its CNPJ in register 10) and a plan of its own that sends the ST line whole to 72.
  teste::PlanoCentrosCustoLeituras(FDestino.Conexao(), 2, 4, 6);
  FDestino.Conexao().ExecSQL("update OKA_BASE_TPLANOACOESCCAUTO set BDPERCENT = 100, BDCODTPCC = 72 where BDCODPLANOCCAUTO = 4 "
                             "and BDCHAVE = 1 and BDORDEM = 1");
  FDestino.Conexao().ExecSQL("delete from OKA_BASE_TPLANOACOESCCAUTO where BDCODPLANOCCAUTO = 4 and BDCHAVE = 1 and BDORDEM = 2");
  std::string t;
  for (std::string l : FLinhas) {
    if (l.rfind("10", 0) == 0) l.replace(2, 14, "11444777000161");
    t += l + "\r\n";
  }
  const auto wOutra = FPasta / "outra.txt";
  Grava(wOutra, t);
  ASSERT_EQ(teste::ExecutaEscrita(FDestino,
                                  "importar sintegra --empresa 2 --inicio 2024-03-01 --fim 31/03/2024 --natureza-60 5102 "
                                  "--natureza-st-60 5405 --sem-inventario " + teste::EmAspasShell(wOutra.string()),
                                  s),
            0)
      << s;
  EXPECT_EQ(teste::CentrosCustoLeituras(FDestino, 2),
            (std::vector<std::string>{"5|5102000|100.00|73|100.00|1", "5|5102000|300.00|73|300.00|1",
                                      "5|5405000|150.00|72|150.00|1", "6|5102000|300.00|73|300.00|1"}))
      << s;
  EXPECT_EQ(teste::CentrosCustoLeituras(FDestino, 1), cEsperadas);
  ConfereLivros(FDestino);
}

// Every column of the Simples Nacional rows of company 1's exits and readings (the row's own serial
// key apart), each row with the note's number or the reading's day, sorted.
std::vector<std::string> LinhasSimples(teste::TBancoTeste& prBanco) {
  std::vector<std::string> w;
  struct TTabela {
    const char *Tabela, *Dono, *Marca, *Serial;
  };
  const TTabela cTabelas[] = {{"OKA_EMP_TMOVSAISN", "OKA_EMP_TMOVSAI", "BDNUMDOCINI", "BDCHAVESN"},
                              {"OKA_EMP_TREDZSN", "OKA_EMP_TREDZ", "BDDATAREDZ", "BDORDEMSNREDZ"}};
  for (const TTabela& t : cTabelas) {
    std::string wColunas;
    for (const auto& c : prBanco.Conexao().ConsultaSQL(
             std::string("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '") + t.Tabela +
             "' order by RDB$FIELD_POSITION"))
      if (c[0].AsString() != t.Serial && c[0].AsString() != "BDCHAVE")
        wColunas += ", X." + c[0].AsString();
    for (const auto& l : prBanco.Conexao().ConsultaSQL(std::string("select D.") + t.Marca + wColunas + " from " + t.Tabela +
                                                       " X join " + t.Dono + " D on D.BDCODEMP = X.BDCODEMP and "
                                                       "D.BDCHAVE = X.BDCHAVE where X.BDCODEMP = 1")) {
      std::string r = t.Tabela;
      for (const auto& v : l) r += "|" + (v.IsNull() ? std::string("null") : v.AsString());
      w.push_back(r);
    }
  }
  std::sort(w.begin(), w.end());
  return w;
}

// A Simples Nacional company (commerce, the plan of its natures: 5102 preponderant, 5405 another
// configuration) imports notes and readings by the command: the Simples Nacional rows of its exits
// and of its readings' per-CFOP lines are those the Simples module's own update gives over the same
// stored notes and readings; a second run stores nothing more.
TEST_F(ImportarSintegraReducoes, ASimplesNacionalCompanyGetsTheBasesTheSimplesUpdateGivesOverTheSameNotes) {
  ASSERT_EQ(teste::DuasEmpresasComando(FDestino), "");
  Naturezas(FDestino);
  TConexaoBanco& c = FDestino.Conexao();
  c.ExecSQL("update TEMPRESAS set BDCODENQFED = 1, BDCOMERCIO = 'TRUE' where BDCODEMP = 1");
  for (const char* v : {"(1, 5102000, 1, 5, 1, 'TRUE')", "(1, 5405000, 1, 3, 3, 'TRUE')"})
    c.ExecSQL(std::string("insert into OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
                          "BDCODBASESN, BDPREPONDERANTE) values ") + v);
  c.ExecSQL("insert into OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
            "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) values (1, 5102000, 1, 5, 1, 4, 2)");
  // Two exits to a customer: one CFOP, and two CFOP on one note; then the fixture's readings.
  auto w50 = [](int prNumero, const char* prCFOP, long long prValor) {
    return "50" + std::string("98765432000198") + T("ISENTO", 14) + "20240305" + "SP" + "01" + T("1", 3) + N(prNumero, 6) +
           prCFOP + "P" + N(prValor, 13) + N(0, 13) + N(0, 13) + N(0, 13) + N(prValor, 13) + N(0, 4) + "N";
  };
  std::vector<std::string> l = {FLinhas[0], w50(501, "5102", 30000), w50(502, "5102", 12000), w50(502, "5405", 8000)};
  l.insert(l.end(), FLinhas.begin() + 1, FLinhas.begin() + 8);
  std::string t;
  for (const std::string& x : l) t += x + "\r\n";
  const auto wArquivo = FPasta / "simples.txt";
  Grava(wArquivo, t);
  std::string s;
  std::vector<std::string> wImportadas;
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    ASSERT_EQ(ImportaEm(FDestino, wArquivo, s, "--natureza-60 5102 --natureza-st-60 5405 "), 0) << s;
    ConfereLivros(FDestino);
    if (wVez == 0) {
      EXPECT_NE(s.find("documentos importados: 2;"), std::string::npos) << s;
      wImportadas = LinhasSimples(FDestino);
    } else {
      EXPECT_NE(s.find("documentos importados: 0; já gravados: 2;"), std::string::npos) << s;
      EXPECT_EQ(LinhasSimples(FDestino), wImportadas);
    }
  }
  // Each exit item and each per-CFOP line of a reading has its row.
  EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVSAISN where BDCODEMP = 1"),
            Valor(FDestino, "select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 1"));
  EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 1"), 3);
  EXPECT_GT(Valor(FDestino, "select count(*) from OKA_EMP_TREDZSN where BDCODEMP = 1"), 0);
  EXPECT_EQ(Valor(FDestino, "select count(*) from OKA_EMP_TMOVSAISN where BDCODEMP = 1 and BDCODBASESN = 3 and "
                            "BDCODCONFSN = 3 and BDVLRBASE = 80"),
            1);

  // The Simples module's update of the month over the stored notes and readings gives the same rows.
  TComponent wDono(nullptr);
  auto* wEmp = new TEdit_Codigo_Search_KVT(&wDono);
  wEmp->SetValor(1);
  auto* wIni = new TEdit_Date_Padrao_KVT(&wDono);
  auto* wFim = new TEdit_Date_Padrao_KVT(&wDono);
  wIni->SetData(EncodeDate(2024, 3, 1));
  wFim->SetData(EncodeDate(2024, 3, 31));
  c.ExecSQL("delete from OKA_EMP_TMOVSAISN");
  c.ExecSQL("delete from OKA_EMP_TREDZSN");
  for (TAtualizacaoBasesSNPadraoMGR* m : std::initializer_list<TAtualizacaoBasesSNPadraoMGR*>{
           TAtualizacaoBasesSNSaidaMGR::CreateMgr(nullptr), TAtualizacaoBasesSNReducaoZMGR::CreateMgr(nullptr)}) {
    std::unique_ptr<TAtualizacaoBasesSNPadraoMGR> u(m);
    u->SetEditCodEmp(wEmp);
    u->SetEditDataIni(wIni);
    u->SetEditDataFin(wFim);
    ASSERT_TRUE(u->Execute()) << u->GetErro();
  }
  EXPECT_EQ(LinhasSimples(FDestino), wImportadas);
  ConfereLivros(FDestino);
}

// The same round trip by the screen: the import manager as the host's screen drives it (company,
// period and file through its setters, every option a check box of the screen, the natures of the
// readings as the options form gives them) and its review confirmed by the host's confirmation
// without a screen, on a third database; its export equal to the command's.
class IdaVoltaSintegraTela : public ImportarSintegraReducoes {
protected:
  teste::TBancoTeste FTela;
  TRespondedorRoteiro FDialogos;
  // The natures of the readings and the buyer and nature of the sales documents of register 61.
  static constexpr const char* cOpcoes =
      "--natureza-60 5102 --natureza-st-60 5405 --participante-61 900 --natureza-61 5102 ";

  // The buyer every register 61 document takes, registered by the office in each database.
  static void Consumidor(teste::TBancoTeste& prBanco) {
    prBanco.Conexao().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values "
                              "(900, 'Consumidor', '11.444.777/0001-61', 'ISENTO', 3550308)");
  }

  // The March of company 1 of prBanco: its notes stored by "importar nfe", its readings, inventory
  // and products by "importar sintegra" of the fixture.
  void Origem(teste::TBancoTeste& prBanco) {
    ASSERT_EQ(teste::DuasEmpresasComando(prBanco), "");
    Naturezas(prBanco);
    Consumidor(prBanco);
    NotasDeMarco(prBanco);
    std::string s;
    ASSERT_EQ(ImportaEm(prBanco, FArquivo, s), 0) << s;
    // A transport bill taken (70) and a communication note given (76, with its items 77), of the
    // supplier the notes registered.
    const std::string wTer = cFornecedor;
    const std::string l70 = "70" + wTer + T("ISENTO", 14) + "20240306" + "SP" + "57" + T("1", 3) + N(500, 6) + "1353" +
                            N(100000, 13) + N(100000, 14) + N(12000, 14) + N(0, 14) + N(0, 14) + "1" + "N";
    const std::string l76 = "76" + wTer + T("ISENTO", 14) + "22" + T("1", 4) + N(700, 10) + "5303" + "1" + "20240307" + "SP" +
                            N(10000, 13) + N(10000, 13) + N(1800, 12) + N(0, 12) + N(0, 12) + "18" + "N";
    auto l77 = [&](int prItem, long long prValor) {
      return "77" + wTer + "22" + T("1", 4) + N(700, 10) + "5303" + "1" + N(prItem, 3) + T("SERV1", 11) + N(1000, 13) +
             N(prValor, 12) + N(0, 12) + N(prValor, 12) + "18" + T("", 14) + T("T1", 10);
    };
    // Sales documents without a named buyer (61): a day's series D notes at 18%, and another day's
    // at 12% with an exempt part.
    auto l61 = [&](const std::string& prData, int prIni, int prFim, long long prTotal, long long prBase, long long prICMS,
                   long long prIsentas, const std::string& prAliq) {
      return "61" + std::string(28, ' ') + prData + "02" + T("D", 3) + T("", 2) + N(prIni, 6) + N(prFim, 6) + N(prTotal, 13) +
             N(prBase, 13) + N(prICMS, 12) + N(prIsentas, 13) + N(0, 13) + prAliq + " ";
    };
    const auto wOutras = FPasta / "outras.txt";
    Grava(wOutras, FLinhas.front() + "\r\n" + l61("20240310", 1, 40, 10000, 10000, 1800, 0, "1800") + "\r\n" +
                       l61("20240311", 41, 80, 25000, 20000, 2400, 5000, "1200") + "\r\n" + l70 + "\r\n" + l76 +
                       "\r\n" + l77(1, 5000) + "\r\n" + l77(2, 5000) + "\r\n");
    ASSERT_EQ(ImportaEm(prBanco, wOutras, s, cOpcoes), 0) << s;
  }
  // The import of prArquivo into company 1 of prBanco as the screen runs it, confirmed; answers
  // the review's lines left staged (the dialogs shown are kept in FDialogos).
  std::vector<std::string> ImportaPelaTela(teste::TBancoTeste& prBanco, const std::filesystem::path& prArquivo,
                                           int64_t& prDocumentos) {
    // The database, the dialogs' answers and the review's handler of the run, put back however
    // the run ends.
    struct TAmbienteTela {
      TConexaoBanco* Antes = TConexaoBanco::TemAtual() ? &TConexaoBanco::Atual() : nullptr;
      ~TAmbienteTela() {
        TPackagesUtil::RemoveTela("TfrImportacaoSintegraTreeView");
        TConexaoBanco::DefineAtual(Antes);
      }
    } wAmbiente;
    TConexaoBanco::DefineAtual(&prBanco.Conexao());
    TInstalaRespondedor wRespondedor(FDialogos);
    std::vector<std::string> wRetidas;
    prDocumentos = 0;
    TPackagesUtil::RegistraTela("TfrImportacaoSintegraTreeView",
                                ManipuladorConfirmacaoSemTela("TUtilImportacao_Sintegra_Treeview", &wRetidas, &prDocumentos));
    {
      TComponent wTela(nullptr);
      auto* w = TImportacaoSintegraMgr::CreateMgr(&wTela);
      w->SetCodEmp(1);
      TDateTime i, f;
      TryEncodeDate(2024, 3, 1, i);
      TryEncodeDate(2024, 3, 31, f);
      w->SetDataIni(i);
      w->SetDataFim(f);
      w->SetArquivo(prArquivo.string());
      auto b = [&](bool v) {
        auto* c = new TCheckBox_Padrao_KVT(&wTela);
        c->SetChecked(v);
        return c;
      };
      w->SetEditckEntrada(b(true));
      w->SetEditckSaida(b(true));
      w->SetEditckCTE(b(true));
      w->SetEditckLancamentoProduto(b(true));
      w->SetEditckParticipantes(b(true));
      w->SetEditckInventario(b(true));
      w->SetEditckProdutos(b(true));
      auto* wCondicao = new TComboBox(&wTela);
      wCondicao->SetItemIndex(0);
      w->SetComboCondPgto(wCondicao);
      w->SetEditckMRC(b(true));
      w->SetOpcoesRegistro60({5102000, 5405000, 0, 0});
      TOpcoesRegistro61 wOpcoes61;
      wOpcoes61.CodTer = 900;
      wOpcoes61.CodNat = 5102000;
      w->SetOpcoesRegistro61(wOpcoes61);
      w->SetEditckVlrBruto60I(b(false));
      w->Execute();
      EXPECT_FALSE(w->GetRecusado());
      EXPECT_FALSE(w->GetCancelado());
    }
    return wRetidas;
  }
  // The lines of the first file as the import gives them back: every line equal but register 90's.
  // (The entry's CFOP 1102 is two register 50 lines, at 18 % and at 0 % with its exempt lines and
  // the IPI, which come back as they went.)
  static std::vector<std::string> Esperadas(const std::vector<std::string>& prPrimeiro,
                                            const std::vector<std::string>& prDeVolta) {
    std::vector<std::string> w;
    bool w90 = false;
    for (const std::string& l : prPrimeiro) {
      const std::string t = l.substr(0, 2);
      if (t == "90") {
        // Its counts follow the lines (the structure check counts them).
        if (w90) continue;
        w90 = true;
        for (const std::string& d : prDeVolta)
          if (d.rfind("90", 0) == 0) w.push_back(d);
      } else {
        w.push_back(l);
      }
    }
    return w;
  }
  // What company 1 of prBanco holds of readings, machines and inventory.
  static std::string Leituras(teste::TBancoTeste& prBanco) {
    std::ostringstream s;
    s << "reduções " << Valor(prBanco, "select count(*) from OKA_EMP_TREDZ where BDCODEMP = 1") << ", máquinas "
      << Valor(prBanco, "select count(*) from OKA_BASE_TCADMAQMRC where BDCODEMP = 1") << ", inventário "
      << Valor(prBanco, "select count(*) from OKA_EMP_TMOVINV where BDCODEMP = 1");
    return s.str();
  }
};

TEST_F(IdaVoltaSintegraTela, TheFileImportedByTheScreenExportsAsTheCommandsImport) {
  Origem(FOrigem);
  ConfereLivros(FOrigem);
  const std::string e1 = Exporta(FOrigem, "e1");
  EXPECT_EQ(teste::ProblemasEstruturaSintegra(e1), std::vector<std::string>{});
  const std::vector<std::string> l1 = teste::LinhasSintegra(e1);
  // The file holds every kind of register the source stored.
  for (const char* t : {"50", "53", "54", "60", "61", "70", "74", "75", "76", "77"})
    EXPECT_TRUE(std::any_of(l1.begin(), l1.end(), [&](const std::string& l) { return l.rfind(t, 0) == 0; })) << t;
  const auto wE1 = FPasta / "e1.txt";
  Grava(wE1, e1);

  // By the command.
  ASSERT_EQ(teste::DuasEmpresasComando(FDestino), "");
  Naturezas(FDestino);
  Consumidor(FDestino);
  std::string s;
  ASSERT_EQ(ImportaEm(FDestino, wE1, s, cOpcoes), 0) << s;
  ConfereLivros(FDestino);
  EXPECT_EQ(Retrato(FDestino, 1), Retrato(FOrigem, 1));
  const std::string e2 = Exporta(FDestino, "e2");
  EXPECT_EQ(teste::ProblemasEstruturaSintegra(e2), std::vector<std::string>{});

  // By the screen, twice.
  ASSERT_EQ(teste::DuasEmpresasComando(FTela), "");
  Naturezas(FTela);
  Consumidor(FTela);
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    int64_t wDocumentos = 0;
    const auto wRetidas = ImportaPelaTela(FTela, wE1, wDocumentos);
    // The second run stores nothing: its notes are found stored, its inventory lines are held
    // back by the review as already there.
    const std::vector<std::string> cRetidas[] = {
        {},
        {"Lançamentos de inventário chave 3 não importado: Lançamento de inventário - chave '1': já existente na base!",
         "Lançamentos de inventário chave 4 não importado: Lançamento de inventário - chave '2': já existente na base!"}};
    EXPECT_EQ(wRetidas, cRetidas[wVez]);
    EXPECT_EQ(wDocumentos, wVez == 0 ? 6 : 0);
    ConfereLivros(FTela);
    EXPECT_EQ(Retrato(FTela, 1), Retrato(FOrigem, 1));
    EXPECT_EQ(Produtos(FTela, 1), Produtos(FOrigem, 1));
    EXPECT_EQ(Leituras(FTela), Leituras(FOrigem));
    EXPECT_EQ(Leituras(FTela), Leituras(FDestino));
    const std::string e3 = Exporta(FTela, "e3_" + std::to_string(wVez));
    EXPECT_EQ(teste::ProblemasEstruturaSintegra(e3), std::vector<std::string>{});
    EXPECT_EQ(e3, e2);
    EXPECT_EQ(teste::LinhasSintegra(e3), Esperadas(l1, teste::LinhasSintegra(e3)));
  }
  // The screen asked nothing.
  for (const TDialogo& d : FDialogos.Dialogos()) ADD_FAILURE() << d.FMensagem;
}

}  // namespace ImportarSintegraComandoTest_
}  // namespace escrita