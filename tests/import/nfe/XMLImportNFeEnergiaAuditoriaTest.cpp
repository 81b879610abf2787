// NF3e entries imported from the NF3e screen keep no product lines whatever the company's parameter
// of entry product lines says: their item lines are stored and their IBS/CBS groups become rows
// under them. Read back from the stored tables after the review's confirm, again and for another
// company; ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "NotasEnergiaTeste.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/uXMLImportNFe.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace XMLImportNFeEnergiaAuditoriaTest_ {

const char* const cEmpresaEA = "11222333000181";  // company 1
const char* const cOutraEA = "44555666000262";    // company 2
const char* const cDistribuidoraEA = "12345678000438";

using teste::ChaveModelo;
using TLinhaEnergiaEA = teste::TLinhaEnergia;
using teste::NotaEnergia;

class XMLImportNFeEnergiaAuditoria : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::filesystem::path FPasta;
  int FArquivo = 0;
  std::unique_ptr<TImportacaoPadraoYK> FFachada;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfeenergiaaudXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (const auto& [e, c] : {std::pair{1, cEmpresaEA}, std::pair{2, cOutraEA}})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (" + std::to_string(e) +
          ", 'Empresa', '" + c + "', 3550308, 26)");
    // Both companies keep product lines on both sides.
    for (int e : {1, 2})
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 190001, 'TRUE', 'TRUE')");
    for (const char* m : {"62", "66"}) {
      SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (") + m + ", '" + m + "')");
      SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (") + m + ", 'NF')");
    }
    // The ICMS, PIS and COFINS CSTs are the official tables': "000" 1, "020" 3; "01" 1, "50" 50.
    SQL("INSERT INTO OKA_BASE_TTABCLASSENETEL (BDCODCLAENETEL, BDDESCLAENETEL, BDMODELO) VALUES (5000101, "
        "'Devolução', 66)");
  }
  void TearDown() override {
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  // One unattended run of the facade of kind prTipo for the company, confirmed by the review.
  TXMLImportNFe* Importa(int prEmp, const std::vector<std::string>& prTextos, TTipoDocumentoXML prTipo = tdNFe) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), prTipo);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const auto& t : prTextos) {
      const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
      std::ofstream(p, std::ios::binary) << t;
      f->FDiretorioArquivos.push_back({p.string(), nullptr});
    }
    EXPECT_TRUE(f->IniciaProcesso());
    FFachada.reset(f);
    return dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
  }

  static std::vector<std::string> Mensagens(TXMLImportNFe* i) {
    std::vector<std::string> r;
    if (i)
      for (const auto& it : i->GetInconsistenciasKVT()->Itens()) r.push_back(it.FMensagem);
    return r;
  }

  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(prSQL)) {
      std::string w;
      for (size_t i = 0; i < l.size(); ++i)
        w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-")
                                             : l[i].VarType() == TVarType::Currency ? l[i].AsCurrency().ToFixed(2)
                                                                                    : l[i].AsString());
      r.push_back(w);
    }
    return r;
  }

  // The company's rows of a document table joined to its header (number first), in order.
  std::vector<std::string> Registros(const char* prTabela, const char* prCabecalho, const char* prColunas, int prEmp) {
    return Linhas(std::string("select h.BDNUMDOCINI, ") + prColunas + " from " + prTabela + " c join " + prCabecalho +
                  " h on h.BDCODEMP = c.BDCODEMP and h.BDCHAVE = c.BDCHAVE where c.BDCODEMP = " + std::to_string(prEmp) +
                  " order by 1, 2, 3");
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};


// The IBS/CBS group of a line: classification 000001, base, rates and values 0.10/0.05/0.90.
std::string IBSCBSEA(const char* prBase) {
  auto g = [](const char* prTag, const char* prAliq, const char* prValor, const char* v) {
    return std::string("<") + prTag + "><" + prAliq + ">" + v + "</" + prAliq + "><" + prValor + ">" + v + "</" + prValor +
           "></" + prTag + ">";
  };
  return std::string("<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>") + prBase + "</vBC>" +
         g("gIBSUF", "pIBSUF", "vIBSUF", "0.10") + g("gIBSMun", "pIBSMun", "vIBSMun", "0.05") +
         g("gCBS", "pCBS", "vCBS", "0.90") + "</gIBSCBS></IBSCBS>";
}

// An NF-e (model 55) of prEmit to prDest with lines of 60.00 (5102) and 40.00 (5405) and a note discount of 10.00
// that no line carries.
std::string NotaDescontoEA(const std::string& prEmit, const std::string& prDest, int prNumero) {
  const std::string k = ChaveModelo(prEmit, "55", prNumero);
  auto parte = [&](const char* tag, const char* end, const std::string& doc) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
           "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  std::string wDet;
  int n = 0;
  for (const auto& [v, c] : {std::pair{"60.00", "5102"}, std::pair{"40.00", "5405"}}) {
    ++n;  // before the expression: the operands of + are not sequenced
    wDet += "<det nItem=\"" + std::to_string(n) + "\"><prod><cProd>D" + std::to_string(n) + "</cProd><xProd>Produto " +
            std::to_string(n) + "</xProd><NCM>22021000</NCM><CFOP>" + c + "</CFOP><uCom>UN</uCom><qCom>1</qCom><vProd>" + v +
            "</vProd></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>0.00</vBC><pICMS>0.00</pICMS>"
            "<vICMS>0.00</vICMS></ICMS00></ICMS></imposto></det>";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><mod>55</mod><serie>1</serie>"
         "<nNF>" + std::to_string(prNumero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1"
         "</idDest><finNFe>1</finNFe><indFinal>0</indFinal></ide>" + parte("emit", "enderEmit", prEmit) +
         parte("dest", "enderDest", prDest) + wDet + "<total><ICMSTot><vDesc>10.00</vDesc><vNF>90.00</vNF></ICMSTot>"
         "</total></infNFe></NFe><protNFe><infProt><chNFe>" + k + "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00"
         "</dhRecbto><cStat>100</cStat></infProt></protNFe></nfeProc>";
}

}  // namespace XMLImportNFeEnergiaAuditoriaTest_

using namespace XMLImportNFeEnergiaAuditoriaTest_;

TEST_F(XMLImportNFeEnergiaAuditoria, NF3eEntriesOfTheNF3eScreenKeepNoProductLinesAndGetIBSCBSRows) {
  SQL("INSERT INTO OKA_BASE_TCLASSTRIB (BDCCLASSTRIB, BDCODCCLASSTRIB, BDCOD_CST_IBS_CBS) VALUES ('000001', '11', '200')");
  TLinhaEnergiaEA l1{"0600101", "1253", "2", "200.00", "00", "200.00", "1.65", "3.30"};
  l1.IBSCBS = IBSCBSEA("200.00");
  const TLinhaEnergiaEA l2{"0600101", "1253", "2", "50.00", "00", "50.00", "1.65", "0.83"};
  auto Itens = [&](int prEmp) {
    return Linhas("select h.BDNUMDOCINI, i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT h on "
                  "h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE where i.BDCODEMP = " + std::to_string(prEmp) +
                  " order by 1, 2");
  };
  auto IBSCBS = [&](int prEmp) {
    return Linhas("select h.BDNUMDOCINI, r.BDCCLASSTRIB, r.BDBASECALCULO, r.BDIBS_UF_VALOR, r.BDIBS_MUN_VALOR, "
                  "r.BDCBS_VALOR from OKA_EMP_TMOVENT_IBSCBS r join OKA_EMP_TMOVENT h on h.BDCODEMP = r.BDCODEMP and "
                  "h.BDCHAVE = r.BDCHAVE where r.BDCODEMP = " + std::to_string(prEmp) + " order by 1");
  };
  auto Produtos = [&](int prEmp) {
    return static_cast<int>(
        FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVPROENT where BDCODEMP = " + std::to_string(prEmp))
            .AsInt64Def());
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    TXMLImportNFe* i = Importa(1, {NotaEnergia("66", cDistribuidoraEA, cEmpresaEA, 530, {l1, l2})}, tdNF3e);
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->FSemProdutoEnt) << wVez;
    for (const auto& m : Mensagens(i))
      EXPECT_TRUE(wVez == 2 && m.find("já lançada nas entradas") != std::string::npos) << wVez << ": " << m;
    EXPECT_EQ(Produtos(1), 0) << wVez;
    EXPECT_EQ(Itens(1), (std::vector<std::string>{"530|1253000|250,00"})) << wVez;
    EXPECT_EQ(IBSCBS(1), (std::vector<std::string>{"530|11|200,00|0,10|0,05|0,90"})) << wVez;
    ConfereLivros();
  }
  // Another company: its own rows, company 1's untouched.
  Importa(2, {NotaEnergia("66", cDistribuidoraEA, cOutraEA, 540, {l1, l2})}, tdNF3e);
  EXPECT_EQ(Produtos(2), 0);
  EXPECT_EQ(Itens(2), (std::vector<std::string>{"540|1253000|250,00"}));
  EXPECT_EQ(IBSCBS(2), (std::vector<std::string>{"540|11|200,00|0,10|0,05|0,90"}));
  EXPECT_EQ(IBSCBS(1), (std::vector<std::string>{"530|11|200,00|0,10|0,05|0,90"}));
  ConfereLivros();
}

// An NF3e and an NF-e of the same run, in either order: each note's lines follow its own model. The
// NF-e's note discount is spread over its item lines (54.00/36.00) and is no rebate of its product
// lines; the NF3e stores its one item line whole. Both sides of the
// NF-e (an exit of the company, an entry from a supplier), again nothing new, company 2 alike.
TEST_F(XMLImportNFeEnergiaAuditoria, EachNoteOfAMixedRunFollowsItsOwnModel) {
  const std::vector<TLinhaEnergiaEA> cLinhas = {{"0600101", "1253", "2", "200.00", "00", "200.00", "1.65", "3.30"},
                                                {"0600101", "1253", "2", "50.00", "00", "50.00", "1.65", "0.83"}};
  auto Itens = [&](const char* prLado, int prEmp) {
    const std::string l = prLado;
    return Linhas("select h.BDMODELO, h.BDNUMDOCINI, i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOV" + l + "ITENS i join "
                  "OKA_EMP_TMOV" + l + " h on h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE where i.BDCODEMP = " +
                  std::to_string(prEmp) + " order by 2, 3");
  };
  auto Abatimentos = [&](const char* prLado, int prEmp) {
    const std::string l = prLado;
    return Linhas("select h.BDNUMDOCINI, p.BDORDEM, p.BDVLRITEM, p.BDVLRABATNT from OKA_EMP_TMOVPRO" + l + " p join "
                  "OKA_EMP_TMOV" + l + " h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE where p.BDCODEMP = " +
                  std::to_string(prEmp) + " and h.BDMODELO = 55 order by 1, 2, p.BDORDEMPRO");
  };
  for (const int wEmp : {1, 2}) {
    const std::string e = wEmp == 1 ? cEmpresaEA : cOutraEA;
    const std::string wNF3e = NotaEnergia("66", cDistribuidoraEA, e, 560, cLinhas);
    const std::string wSaida = NotaDescontoEA(e, cDistribuidoraEA, 561);
    const std::string wEntrada = NotaDescontoEA(cDistribuidoraEA, e, 562);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      // The NF3e first, then the NF-e; the second time the other way round.
      Importa(wEmp, wVez == 1 ? std::vector<std::string>{wNF3e, wSaida, wEntrada}
                              : std::vector<std::string>{wEntrada, wSaida, wNF3e});
      const std::string w = " company " + std::to_string(wEmp) + " run " + std::to_string(wVez);
      EXPECT_EQ(Itens("SAI", wEmp), (std::vector<std::string>{"55|561|5102000|54,00", "55|561|5405000|36,00"})) << w;
      EXPECT_EQ(Itens("ENT", wEmp),
                (std::vector<std::string>{"66|560|1253000|250,00", "55|562|1102000|54,00", "55|562|1403000|36,00"}))
          << w;
      EXPECT_EQ(Abatimentos("SAI", wEmp), (std::vector<std::string>{"561|1|60,00|0,00", "561|2|40,00|0,00"})) << w;
      EXPECT_EQ(Abatimentos("ENT", wEmp), (std::vector<std::string>{"562|1|60,00|0,00", "562|2|40,00|0,00"})) << w;
      ConfereLivros();
    }
  }
}
