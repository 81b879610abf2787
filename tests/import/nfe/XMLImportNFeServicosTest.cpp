// Conjugated NF-e notes (goods lines and a service line with its ISSQN group) as the host runs them:
// the goods document, the service entry and the link between them. The command line's unattended
// run stages its entries in the run's session (their final keys come at the commit), the host's
// review screen keeps them in memory: both paths store the same rows, each link naming the stored
// entry and the stored service entry of its own note. Runs into several companies, each twice;
// ledger and orphan checks after every run; nothing left staged.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "NotasDevolucaoTeste.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/framework/uUtilImportacao_Variantes_Treeview.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/RegistrosImportacaoTeste.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/Desassistido.h"

using namespace escrita;

namespace XMLImportNFeServicosTest_ {

const char* const cFornecedorNS = "12345678000438";

// A note of prEmit to prDest (both in SP) protocolled with prStatus (101: cancelled): a goods line
// of 100.00 and, with prServico, a service line of 50.00 with its ISSQN (CFOP 5933).
std::string NotaNS(const std::string& prEmit, const std::string& prDest, int prNumero, bool prServico = true,
                   const std::string& prStatus = "100") {
  const std::string k = teste::ChaveM220(prEmit, prNumero);
  auto parte = [&](const char* tag, const char* end, const std::string& doc) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>Cidade</xMun><UF>SP</UF>"
           "<CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  auto linha = [](int prItem, const char* prCodigo, const char* prCFOP, const char* prValor, const std::string& prImposto) {
    return "<det nItem=\"" + std::to_string(prItem) + "\"><prod><cProd>" + prCodigo + "</cProd><xProd>Produto " +
           prCodigo + "</xProd><NCM>22021000</NCM><CFOP>" + prCFOP + "</CFOP><uCom>UN</uCom><qCom>1</qCom><vProd>" +
           prValor + "</vProd></prod><imposto>" + prImposto + "</imposto></det>";
  };
  std::string wDet =
      linha(1, "A1", "5102", "100.00",
            "<ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>0.00</vBC><pICMS>0.00</pICMS><vICMS>0.00</vICMS></ICMS00>"
            "</ICMS>");
  if (prServico)
    wDet += linha(2, "S1", "5933", "50.00",
                  "<ISSQN><vBC>50.00</vBC><vAliq>5.00</vAliq><vISSQN>2.50</vISSQN><cMunFG>3550308</cMunFG>"
                  "<cListServ>14.01</cListServ><indISS>1</indISS><indIncentivo>2</indIncentivo></ISSQN>");
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><mod>55</mod><serie>1</serie>"
         "<nNF>" + std::to_string(prNumero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1"
         "</idDest><finNFe>1</finNFe><indFinal>0</indFinal></ide>" +
         parte("emit", "enderEmit", prEmit) + parte("dest", "enderDest", prDest) + wDet +
         "<total><ICMSTot><vNF>" + (prServico ? "150.00" : "100.00") + "</vNF></ICMSTot></total>"
         "<transp><modFrete>9</modFrete></transp></infNFe></NFe><protNFe><infProt><chNFe>" + k +
         "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto><cStat>" + prStatus +
         "</cStat></infProt></protNFe></nfeProc>";
}

struct TEmpresaNS {
  int Codigo;
  const char* CNPJ;
};
const TEmpresaNS cEmpresasNS[] = {{1, "11222333000181"}, {2, "44555666000262"}, {3, "77888999000181"}};

class XMLImportNFeServicos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TImportacaoPadraoYK> FFachada;
  std::filesystem::path FPasta;
  int FArquivo = 0;
  std::vector<std::string> FLinhasRevisao;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int Conta(const std::string& s) { return static_cast<int>(Con().ValorSQL("select count(*) from " + s).AsInt64Def()); }
  std::vector<std::string> Linhas(const std::string& prSelect) { return teste::LinhasRegistros(Con(), prSelect); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfeservXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    TAmbiente::SetReferenciaAtual(202403);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', "
        "(SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'SP'), 3550308)");
    for (const TEmpresaNS& e : cEmpresasNS)
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES (" +
          std::to_string(e.Codigo) + ", 'Empresa " + std::to_string(e.Codigo) + "', '" + e.CNPJ +
          "', 3550308, (SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'SP'), 1)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
    TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView",
                                ManipuladorConfirmacaoSemTela("TUtilImportacao_NFe_Treeview", &FLinhasRevisao));
  }
  void TearDown() override {
    FFachada.reset();
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  // One run of the facade for the company over the files: as the command line runs it (no screen,
  // nobody to answer: the entries staged), or through the host's review screen (in memory).
  TXMLImportNFe* Importa(int prEmp, const std::vector<std::string>& prTextos, bool prTela) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = prTela;
    for (const auto& t : prTextos) {
      const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
      std::ofstream(p, std::ios::binary) << t;
      f->FDiretorioArquivos.push_back({p.string(), nullptr});
    }
    FFachada.reset(f);
    if (prTela) {
      EXPECT_TRUE(f->IniciaProcesso());
    } else {
      teste::TExecucaoDesassistida wDesassistida;
      EXPECT_TRUE(f->IniciaProcesso());
    }
    return dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
  }

  // The company's goods documents, service entries and links, each row named by its note's number
  // (no keys: each company has its own), and each link as side|goods number|service number, "-"
  // for an end that names no stored document.
  std::vector<std::string> Documentos(int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::vector<std::string> r;
    for (const std::string& q :
         {"select 'ENT', h.BDNUMDOCINI, h.BDCODSITNF, h.BDVALORNOTA, i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVENT h "
          "join OKA_EMP_TMOVENTITENS i on i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE where h.BDCODEMP = " + e,
          "select 'SAI', h.BDNUMDOCINI, h.BDCODSITNF, h.BDVALORNOTA, i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVSAI h "
          "join OKA_EMP_TMOVSAIITENS i on i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE where h.BDCODEMP = " + e,
          "select 'SER', s.BDNUMDOCINI, s.BDTIPLAN, s.BDCODTIPO, s.BDCODSITNF, s.BDCODSTATUSLAN, "
          "iif(s.BDCHAVENFE_MOD55 is null, 'sem chave', 'chave'), i.BDCODNAT, i.BDVLRCONTAB, i.BDBCISSSER, "
          "i.BDALIQREDISSSER, i.BDVLRISSSER from OKA_EMP_TMOVSER s join OKA_EMP_TMOVSERITENS i on i.BDCODEMP = "
          "s.BDCODEMP and i.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " + e,
          "select 'V-SAI', h.BDNUMDOCINI, s.BDNUMDOCINI, s.BDTIPLAN from TOL_OKA_EMP_TMOVSAI_SER v left join "
          "OKA_EMP_TMOVSAI h on h.BDCODEMP = v.BDCODEMP and h.BDCHAVE = v.BDCHAVESAI left join OKA_EMP_TMOVSER s on "
          "s.BDCODEMP = v.BDCODEMP and s.BDCHAVE = v.BDCHAVESER where v.BDCODEMP = " + e,
          "select 'V-ENT', h.BDNUMDOCINI, s.BDNUMDOCINI, s.BDTIPLAN from TOL_OKA_EMP_TMOVENT_SER v left join "
          "OKA_EMP_TMOVENT h on h.BDCODEMP = v.BDCODEMP and h.BDCHAVE = v.BDCHAVEENT left join OKA_EMP_TMOVSER s on "
          "s.BDCODEMP = v.BDCODEMP and s.BDCHAVE = v.BDCHAVESER where v.BDCODEMP = " + e})
      for (auto& l : Linhas(q)) r.push_back(std::move(l));
    return r;
  }

  // Each link of the company names the goods document and the service entry of the same note
  // (their NF-e keys), on the side the service entry says.
  std::vector<std::string> VinculosDeOutraNota(int prEmp) {
    const std::string e = std::to_string(prEmp);
    return Linhas("select 'SAI', v.BDCHAVESAI, v.BDCHAVESER from TOL_OKA_EMP_TMOVSAI_SER v where v.BDCODEMP = " + e +
                  " and not exists (select 1 from OKA_EMP_TMOVSAI h join OKA_EMP_TMOVSER s on s.BDCODEMP = h.BDCODEMP "
                  "and s.BDCHAVENFE_MOD55 = h.BDCHAVENFE and s.BDTIPLAN = 0 where h.BDCODEMP = v.BDCODEMP and "
                  "h.BDCHAVE = v.BDCHAVESAI and s.BDCHAVE = v.BDCHAVESER) union all select 'ENT', v.BDCHAVEENT, "
                  "v.BDCHAVESER from TOL_OKA_EMP_TMOVENT_SER v where v.BDCODEMP = " + e +
                  " and not exists (select 1 from OKA_EMP_TMOVENT h join OKA_EMP_TMOVSER s on s.BDCODEMP = h.BDCODEMP "
                  "and s.BDCHAVENFE_MOD55 = h.BDCHAVENFE and s.BDTIPLAN = 1 where h.BDCODEMP = v.BDCODEMP and "
                  "h.BDCHAVE = v.BDCHAVEENT and s.BDCHAVE = v.BDCHAVESER)");
  }

  // The product lines (quantity and values) and the installments (due date and value) of the
  // company's goods documents, named as in Documentos.
  std::vector<std::string> LinhasProdutosParcelas(int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::vector<std::string> r;
    for (const auto& [wLado, wProdutos, wParcelas, wCabecalhos] :
         {std::tuple{"ENT", "OKA_EMP_TMOVPROENT", "OKA_EMP_TMOVENTPAR", "OKA_EMP_TMOVENT"},
          std::tuple{"SAI", "OKA_EMP_TMOVPROSAI", "OKA_EMP_TMOVSAIPAR", "OKA_EMP_TMOVSAI"}}) {
      const std::string wJoin = std::string(" join ") + wCabecalhos +
                                " h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE where p.BDCODEMP = " + e;
      for (auto& l : Linhas(std::string("select 'PRO-") + wLado + "', h.BDNUMDOCINI, p.BDQTDITEM, p.BDVLRITEM, "
                            "p.BDBCICMS, p.BDVLRISSQN from " + wProdutos + " p" + wJoin))
        r.push_back(std::move(l));
      for (auto& l : Linhas(std::string("select 'PAR-") + wLado + "', h.BDNUMDOCINI, p.BDDATAVENCTOPAR, p.BDVALORPAR "
                            "from " + wParcelas + " p" + wJoin))
        r.push_back(std::move(l));
    }
    return r;
  }

  void NadaNaSessao() {
    for (const char* t : {"TMP_OKA_EMP_TMOVENT_TEMP", "TMP_OKA_EMP_TMOVENTITENS_TEMP", "TMP_OKA_EMP_TMOVSAI_TEMP"})
      EXPECT_EQ(Conta(t), 0) << t;
  }
};

}  // namespace XMLImportNFeServicosTest_

using namespace XMLImportNFeServicosTest_;

// A run of conjugated entry notes (the provisional keys of the staged entries are not the keys
// they are stored under), a plain entry between them, a cancelled conjugated entry, a conjugated
// exit and a note given twice: the command's unattended run into companies 1 and 2 and the host's
// review screen into company 3 store the same documents and the same links, one per note, each
// naming its own note's entry and service entry; each run again adds nothing; the companies
// before keep their rows.
TEST_F(XMLImportNFeServicos, StagedAndInMemoryRunsStoreTheSameLinksToTheStoredDocuments) {
  auto Notas = [](const char* prEmpresa) {
    return std::vector<std::string>{
        NotaNS(cFornecedorNS, prEmpresa, 701),        NotaNS(cFornecedorNS, prEmpresa, 702, false),
        NotaNS(cFornecedorNS, prEmpresa, 703),        NotaNS(cFornecedorNS, prEmpresa, 704, true, "101"),
        NotaNS(prEmpresa, cFornecedorNS, 705),        NotaNS(cFornecedorNS, prEmpresa, 706),
        NotaNS(cFornecedorNS, prEmpresa, 703)};
  };
  const struct {
    int Empresa;
    bool Tela;
  } cCorridas[] = {{1, false}, {2, false}, {3, true}};
  std::vector<std::string> wPrimeira;
  std::vector<std::pair<int, std::vector<std::string>>> wAntes;
  for (const auto& c : cCorridas) {
    const TEmpresaNS& e = cEmpresasNS[c.Empresa - 1];
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE("empresa " + std::to_string(c.Empresa) + ", vez " + std::to_string(wVez));
      TXMLImportNFe* i = Importa(c.Empresa, Notas(e.CNPJ), c.Tela);
      ASSERT_NE(i, nullptr);
      EXPECT_EQ(i->GetEntradasNaSessao(), !c.Tela);
      const auto d = Documentos(c.Empresa);
      if (wPrimeira.empty()) wPrimeira = d;
      EXPECT_EQ(d, wPrimeira);
      EXPECT_EQ(VinculosDeOutraNota(c.Empresa), std::vector<std::string>{});
      for (const auto& [wEmp, wDocs] : wAntes) EXPECT_EQ(Documentos(wEmp), wDocs) << "empresa " << wEmp;
      NadaNaSessao();
      teste::ConfereLivrosRegistros(Con());
    }
    wAntes.emplace_back(c.Empresa, Documentos(c.Empresa));
  }
  // What every path stored: four conjugated entries (one cancelled) and an exit, each with its link.
  std::vector<std::string> wVinculos;
  for (const auto& l : wPrimeira)
    if (l.rfind("V-", 0) == 0) wVinculos.push_back(l);
  EXPECT_EQ(wVinculos, (std::vector<std::string>{"V-SAI|705|705|0", "V-ENT|701|701|1", "V-ENT|703|703|1",
                                                 "V-ENT|704|704|1", "V-ENT|706|706|1"}));
}

// A second run into the same company with a note already stored and new conjugated notes (the new
// entries' provisional keys are the keys of the entries stored by the first run): the new links
// name their own notes' documents, the stored ones keep theirs; the second run again adds nothing.
// Company 1 staged, company 2 in memory: the same rows; company 1's untouched by company 2's runs.
TEST_F(XMLImportNFeServicos, ASecondRunWithNewNotesLinksEachToItsOwnDocuments) {
  auto Chaves = [&](int prEmp) {
    const std::string e = std::to_string(prEmp);
    return Linhas("select 'ENT', h.BDNUMDOCINI, h.BDCHAVE, v.BDCHAVESER from OKA_EMP_TMOVENT h left join "
                  "TOL_OKA_EMP_TMOVENT_SER v on v.BDCODEMP = h.BDCODEMP and v.BDCHAVEENT = h.BDCHAVE where "
                  "h.BDCODEMP = " + e);
  };
  std::vector<std::string> wPrimeira;
  std::vector<std::pair<int, std::vector<std::string>>> wAntes;
  for (const auto& [wEmp, wTela] : {std::pair{1, false}, std::pair{2, true}}) {
    SCOPED_TRACE("empresa " + std::to_string(wEmp));
    const TEmpresaNS& e = cEmpresasNS[wEmp - 1];
    Importa(wEmp, {NotaNS(cFornecedorNS, e.CNPJ, 801), NotaNS(cFornecedorNS, e.CNPJ, 802)}, wTela);
    teste::ConfereLivrosRegistros(Con());
    const auto wPrimeiraCorrida = Chaves(wEmp);
    const std::vector<std::string> wNotas = {NotaNS(cFornecedorNS, e.CNPJ, 803), NotaNS(cFornecedorNS, e.CNPJ, 801),
                                             NotaNS(cFornecedorNS, e.CNPJ, 804, false),
                                             NotaNS(cFornecedorNS, e.CNPJ, 805)};
    std::vector<std::string> wDocs;
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      Importa(wEmp, wNotas, wTela);
      if (wVez == 1) wDocs = Documentos(wEmp);
      EXPECT_EQ(Documentos(wEmp), wDocs);
      // The first run's entries keep their keys and links.
      const auto wAgora = Chaves(wEmp);
      for (const auto& l : wPrimeiraCorrida) EXPECT_NE(std::find(wAgora.begin(), wAgora.end(), l), wAgora.end()) << l;
      EXPECT_EQ(VinculosDeOutraNota(wEmp), std::vector<std::string>{});
      for (const auto& [wOutra, wDocsOutra] : wAntes) EXPECT_EQ(Documentos(wOutra), wDocsOutra);
      NadaNaSessao();
      teste::ConfereLivrosRegistros(Con());
    }
    if (wPrimeira.empty()) wPrimeira = wDocs;
    EXPECT_EQ(wDocs, wPrimeira);
    wAntes.emplace_back(wEmp, wDocs);
  }
  std::vector<std::string> wVinculos;
  for (const auto& l : wPrimeira)
    if (l.rfind("V-", 0) == 0) wVinculos.push_back(l);
  EXPECT_EQ(wVinculos, (std::vector<std::string>{"V-ENT|801|801|1", "V-ENT|802|802|1", "V-ENT|803|803|1",
                                                 "V-ENT|805|805|1"}));
}

// A conjugated entry cancelled by its event in the same run: the entry and the service entry
// linked to it end cancelled (the service entry's item zeroed) alike by both paths, the link kept
// between them; the run's other conjugated entry untouched (company 1 staged, company 2 in memory).
TEST_F(XMLImportNFeServicos, ACancellationEventOfTheRunCancelsTheLinkedServiceEntryToo) {
  const std::string wEvento =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
      "<evento><infEvento><chNFe>" + teste::ChaveM220(cFornecedorNS, 901) + "</chNFe><dhEvento>2024-03-20T09:00:00-03:00"
      "</dhEvento><tpEvento>110111</tpEvento></infEvento></evento><retEvento><infEvento><cStat>135</cStat></infEvento>"
      "</retEvento></procEventoNFe>";
  for (const auto& [wEmp, wTela] : {std::pair{1, false}, std::pair{2, true}}) {
    SCOPED_TRACE("empresa " + std::to_string(wEmp));
    const TEmpresaNS& e = cEmpresasNS[wEmp - 1];
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      Importa(wEmp, {NotaNS(cFornecedorNS, e.CNPJ, 901), wEvento, NotaNS(cFornecedorNS, e.CNPJ, 902)}, wTela);
      EXPECT_EQ(Documentos(wEmp), (std::vector<std::string>{
                                      "ENT|901|2|150|1102000|100", "ENT|901|2|150|1933999|50",
                                      "ENT|902|0|150|1102000|100", "ENT|902|0|150|1933999|50",
                                      "SER|901|1|153|2|2|chave|1933000|0|0|5|0",
                                      "SER|902|1|153|0|2|chave|1933000|50|50|5|2,5", "V-ENT|901|901|1",
                                      "V-ENT|902|902|1"}));
      EXPECT_EQ(VinculosDeOutraNota(wEmp), std::vector<std::string>{});
      NadaNaSessao();
      teste::ConfereLivrosRegistros(Con());
    }
  }
}

namespace XMLImportNFeServicosTest_ {

// The registered (cStat 135) cancellation event of the note prNumero issued by prEmit.
std::string EventoCancelamentoNS(const std::string& prEmit, int prNumero) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
         "<evento><infEvento><chNFe>" + teste::ChaveM220(prEmit, prNumero) +
         "</chNFe><dhEvento>2024-03-20T09:00:00-03:00</dhEvento><tpEvento>110111</tpEvento></infEvento></evento>"
         "<retEvento><infEvento><cStat>135</cStat></infEvento></retEvento></procEventoNFe>";
}

// The note with one installment of its whole value (150.00, due 2024-04-05).
std::string ComParcela(std::string prNota) {
  return prNota.insert(prNota.find("</infNFe>"), "<cobr><fat><nFat>1</nFat></fat><dup><nDup>001</nDup><dVenc>"
                                                 "2024-04-05</dVenc><vDup>150.00</vDup></dup></cobr>");
}

// The rows of Documentos of the notes prPrimeiro .. prPrimeiro + prQtd - 1, the notes named a, b,
// c...
std::vector<std::string> DoCaso(const std::vector<std::string>& prLinhas, int prPrimeiro, int prQtd) {
  std::vector<std::string> r;
  for (const std::string& l : prLinhas) {
    const auto a = l.find('|'), b = l.find('|', a + 1);
    const int n = std::atoi(l.substr(a + 1, b - a - 1).c_str());
    if (n < prPrimeiro || n >= prPrimeiro + prQtd) continue;
    std::string w = l;
    for (int i = 0; i < prQtd; ++i)
      for (size_t p; (p = w.find(std::to_string(prPrimeiro + i))) != std::string::npos;)
        w.replace(p, 3, std::string(1, static_cast<char>('a' + i)));
    if (std::find(r.begin(), r.end(), w) == r.end()) r.push_back(w);
  }
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace XMLImportNFeServicosTest_

// A conjugated entry and a conjugated exit cancelled by their events, in the run that imports them
// or in a later run (the goods entries and the service entries already stored): by either order,
// staged (company 1) or in memory (company 2), the goods documents and the service entries written
// from them end cancelled alike, the notes' values zeroed only with the zero-cancelled-notes parameter, the
// service entries' item lines in every case,
// the links kept; the run's other conjugated note untouched; each run again changes nothing; company
// 3, holding the same entry note (same access key) and no event, keeps its rows. The whole rows are
// compared, the goods documents' product lines and installments with them (a cancelled note keeps
// none): an exit cancelled in its own run (the server step cancels it in the run's session) ends as
// one a later run cancels.
TEST_F(XMLImportNFeServicos, ACancelledConjugatedNoteCancelsItsServiceEntryInTheSameOrALaterRun) {
  auto wNotas = [](const TEmpresaNS& e, int n) {
    return std::vector<std::string>{ComParcela(NotaNS(cFornecedorNS, e.CNPJ, n)),
                                    ComParcela(NotaNS(cFornecedorNS, e.CNPJ, n + 1)),
                                    ComParcela(NotaNS(e.CNPJ, cFornecedorNS, n + 2))};
  };
  auto wEventos = [](const TEmpresaNS& e, int n) {
    return std::vector<std::string>{EventoCancelamentoNS(cFornecedorNS, n), EventoCancelamentoNS(e.CNPJ, n + 2)};
  };
  // Note a cancelled entry, b the kept entry, c the cancelled exit.
  const std::vector<std::string> cMantida = {"ENT|b|0|150|1102000|100", "ENT|b|0|150|1933999|50",
                                             "PAR-ENT|b|05/04/2024|150", "PRO-ENT|b|1|100|0|0", "PRO-ENT|b|1|50|0|2,5",
                                             "SER|b|1|153|0|2|chave|1933000|50|50|5|2,5", "V-ENT|b|b|1"};

  const struct {
    bool Zera;
    std::vector<std::string> Canceladas;
  } cZeras[] = {
      {false,
       {"ENT|a|2|150|1102000|100", "ENT|a|2|150|1933999|50", "PRO-ENT|a|1|100|0|0", "PRO-ENT|a|1|50|0|2,5",
        "PRO-SAI|c|1|100|0|0", "PRO-SAI|c|1|50|0|2,5", "SAI|c|2|150|5102000|100", "SAI|c|2|150|5933999|50",
        "SER|a|1|153|2|2|chave|1933000|0|0|5|0", "SER|c|0|135|2|2|chave|5933000|0|0|5|0", "V-ENT|a|a|1",
        "V-SAI|c|c|0"}},
      {true,
       {"ENT|a|2|0|1102000|0", "ENT|a|2|0|1933999|0", "PRO-ENT|a|0|0|0|0", "PRO-SAI|c|0|0|0|0",
        "SAI|c|2|0|5102000|0", "SAI|c|2|0|5933999|0",
        "SER|a|1|153|2|2|chave|1933000|0|0|5|0",
        "SER|c|0|135|2|2|chave|5933000|0|0|5|0", "V-ENT|a|a|1", "V-SAI|c|c|0"}},
  };
  const TEmpresaNS& wTerceira = cEmpresasNS[2];
  Importa(wTerceira.Codigo, wNotas(wTerceira, 920), true);
  const auto wDaTerceira = Documentos(wTerceira.Codigo);
  int wBase = 920;
  for (const auto& z : cZeras) {
    SQL(std::string("UPDATE OR INSERT INTO TPARGER (BDCODIGO, BDZERANFCANCELADA) VALUES (1, '") +
        (z.Zera ? "TRUE" : "FALSE") + "')");
    std::vector<std::string> wEsperado = z.Canceladas;
    wEsperado.insert(wEsperado.end(), cMantida.begin(), cMantida.end());
    std::sort(wEsperado.begin(), wEsperado.end());
    for (const bool wPosterior : {false, true}) {
      for (const auto& [wEmp, wTela] : {std::pair{1, false}, std::pair{2, true}}) {
        SCOPED_TRACE(std::string(z.Zera ? "zerando" : "sem zerar") + (wPosterior ? ", corrida posterior" : ", mesma corrida") +
                     ", empresa " + std::to_string(wEmp));
        const TEmpresaNS& e = cEmpresasNS[wEmp - 1];
        for (int wVez = 1; wVez <= 2; ++wVez) {
          SCOPED_TRACE(wVez);
          auto wTextos = wNotas(e, wBase);
          const auto wEv = wEventos(e, wBase);
          if (wPosterior) {
            Importa(wEmp, wTextos, wTela);
            Importa(wEmp, wEv, wTela);
          } else {
            wTextos.insert(wTextos.begin() + 1, wEv[0]);
            wTextos.push_back(wEv[1]);
            Importa(wEmp, wTextos, wTela);
          }
          auto wLinhas = Documentos(wEmp);
          for (auto& l : LinhasProdutosParcelas(wEmp)) wLinhas.push_back(std::move(l));
          EXPECT_EQ(DoCaso(wLinhas, wBase, 3), wEsperado);
          EXPECT_EQ(VinculosDeOutraNota(wEmp), std::vector<std::string>{});
          EXPECT_EQ(Documentos(wTerceira.Codigo), wDaTerceira);
          NadaNaSessao();
          teste::ConfereLivrosRegistros(Con());
        }
      }
      wBase += 10;
    }
  }
}

namespace XMLImportNFeServicosTest_ {

// The NF-e review as the host confirms it, whose check (after the module's) holds back the goods
// documents of the notes FRetidos as the server does with a finding of its own (code 148): staged,
// their headers marked inconsistent; held in memory, their rows marked.
class TRevisaoNFeRetida : public TUtilImportacao_NFe_Treeview {
  KVT_CLASS(TRevisaoNFeRetida, TUtilImportacao_NFe_Treeview)

public:
  using TUtilImportacao_NFe_Treeview::TUtilImportacao_NFe_Treeview;
  static inline std::vector<int> FRetidos;

protected:
  void GetAposInconsistencia() override {
    TUtilImportacao_NFe_Treeview::GetAposInconsistencia();
    for (const int r : FRetidos) Retem(r);
  }
  void Retem(int prNumero) {
    const std::string n = "'" + std::to_string(prNumero) + "'";
    for (TDAOFactory* d : GetListaDAO()) {
      const bool wSaida = d && d->ClassNameIs("TLancamentoSaidaMGR"), wEntrada = d && d->ClassNameIs("TLancamentoEntradaMGR");
      if (!wSaida && !wEntrada) continue;
      if (d->GetHugeFileForTpIntegracao()) {
        const std::string S = std::to_string(d->GetSessaoImp());
        const std::string T = wSaida ? "TMP_OKA_EMP_TMOVSAI_TEMP" : "TMP_OKA_EMP_TMOVENT_TEMP";
        d->Conexao().ExecSQL(std::string("INSERT INTO ") + (wSaida ? "OKA_INCON_TMOVSAI" : "OKA_INCON_TMOVENT") +
                             " (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA, BDTIPOINCON) SELECT BDSESSAO, BDCODEMP, "
                             "BDCHAVE, 148, 1 FROM " + T + " WHERE BDSESSAO = " + S + " AND BDNUMDOCINI = " + n);
        d->Conexao().ExecSQL("UPDATE " + T + " SET BDINCONSISTENTE = 1 WHERE BDSESSAO = " + S + " AND BDNUMDOCINI = " + n);
        continue;
      }
      for (d->First(); !d->Eof(); d->Next())
        if (Trim(d->FN("BDNUMDOCINI").AsString()) == std::to_string(prNumero)) {
          d->Edit();
          d->FN("BDINCONSISTENTE").SetAsInteger(1);
          d->Post();
        }
    }
  }
};

}  // namespace XMLImportNFeServicosTest_

// A conjugated entry and a conjugated exit whose goods documents the host's review holds back (a
// finding of the server's; the entries held in memory, the exits staged): their service entries are
// not stored either, and no link names them; the run's other conjugated notes are stored with their
// links. Companies 2 and 3, each run twice; company 2's rows untouched by company 3's runs.
TEST_F(XMLImportNFeServicos, TheServiceEntryOfAHeldGoodsDocumentIsHeldWithIt) {
  RegisterComponentClass<TRevisaoNFeRetida>();
  TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView",
                              ManipuladorConfirmacaoSemTela("TRevisaoNFeRetida", &FLinhasRevisao));
  TRevisaoNFeRetida::FRetidos = {961, 963};
  std::vector<std::string> wEsperado = {
      "ENT|962|0|150|1102000|100", "ENT|962|0|150|1933999|50", "SAI|964|0|150|5102000|100",
      "SAI|964|0|150|5933999|50",  "SER|962|1|153|0|2|chave|1933000|50|50|5|2,5",
      "SER|964|0|135|0|2|chave|5933000|50|50|5|2,5", "V-ENT|962|962|1", "V-SAI|964|964|0"};
  std::sort(wEsperado.begin(), wEsperado.end());
  std::vector<std::pair<int, std::vector<std::string>>> wAntes;
  for (const int wEmp : {2, 3}) {
    SCOPED_TRACE("empresa " + std::to_string(wEmp));
    const TEmpresaNS& e = cEmpresasNS[wEmp - 1];
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      Importa(wEmp, {NotaNS(cFornecedorNS, e.CNPJ, 961), NotaNS(cFornecedorNS, e.CNPJ, 962),
                     NotaNS(e.CNPJ, cFornecedorNS, 963), NotaNS(e.CNPJ, cFornecedorNS, 964)}, true);
      auto wDocs = Documentos(wEmp);
      std::sort(wDocs.begin(), wDocs.end());
      EXPECT_EQ(wDocs, wEsperado);
      EXPECT_EQ(VinculosDeOutraNota(wEmp), std::vector<std::string>{});
      for (const auto& [wOutra, wDocsOutra] : wAntes) EXPECT_EQ(Documentos(wOutra), wDocsOutra);
      teste::ConfereLivrosRegistros(Con());
    }
    wAntes.emplace_back(wEmp, Documentos(wEmp));
  }
  TRevisaoNFeRetida::FRetidos.clear();
  TClassRegistry::UnRegisterClass(TRevisaoNFeRetida::StaticClassName());
}

// A conjugated entry of a locked day held by the run (staged by the command line's unattended run in
// companies 1 and 2, in memory by the host's review in company 3), the run's other conjugated entry
// of the next day stored: the held note leaves no goods document, no service entry and no link; the
// other's are stored with its link; each run again changes nothing; the companies before keep their
// rows. (What a held document leaves in the run's session is not looked at here.)
TEST_F(XMLImportNFeServicos, AConjugatedEntryOfALockedPeriodIsHeldWithItsServiceEntryByEveryPath) {
  auto wDia = [](std::string prNota, const char* prDia) {
    for (size_t p; (p = prNota.find("2024-03-05T")) != std::string::npos;) prNota.replace(p, 10, prDia);
    return prNota;
  };
  std::vector<std::string> wEsperado = {"ENT|972|0|150|1102000|100", "ENT|972|0|150|1933999|50",
                                        "SER|972|1|153|0|2|chave|1933000|50|50|5|2,5", "V-ENT|972|972|1"};
  std::vector<std::pair<int, std::vector<std::string>>> wAntes;
  for (const auto& [wEmp, wTela] : {std::pair{1, false}, std::pair{2, false}, std::pair{3, true}}) {
    SCOPED_TRACE("empresa " + std::to_string(wEmp));
    SQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) VALUES (" +
        std::to_string(90 + wEmp) + ", " + std::to_string(wEmp) + ", 3, '2024-03-05', '2024-03-05')");
    const TEmpresaNS& e = cEmpresasNS[wEmp - 1];
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      TXMLImportNFe* i = Importa(wEmp, {NotaNS(cFornecedorNS, e.CNPJ, 971),
                                        wDia(NotaNS(cFornecedorNS, e.CNPJ, 972), "2024-03-06")}, wTela);
      ASSERT_NE(i, nullptr);
      EXPECT_EQ(i->GetEntradasNaSessao(), !wTela);
      auto wDocs = Documentos(wEmp);
      std::sort(wDocs.begin(), wDocs.end());
      EXPECT_EQ(wDocs, wEsperado);
      EXPECT_EQ(VinculosDeOutraNota(wEmp), std::vector<std::string>{});
      for (const auto& [wOutra, wDocsOutra] : wAntes) EXPECT_EQ(Documentos(wOutra), wDocsOutra) << "empresa " << wOutra;
      teste::ConfereLivrosRegistros(Con());
    }
    wAntes.emplace_back(wEmp, Documentos(wEmp));
  }
}

// Denied conjugated notes (an entry and an exit, protocol 302) with the zero-cancelled-notes
// parameter: the goods documents written denied with their note value, item lines and product
// lines zeroed, their service entries zeroed, the links kept; without the parameter every value
// stays. Staged (company 1) and in memory (company 2), each run twice: the same rows.
TEST_F(XMLImportNFeServicos, DeniedConjugatedNotesAreZeroedWithTheParameterByEveryPath) {
  const struct {
    bool Zera;
    std::vector<std::string> Esperado;
  } cCasos[] = {
      {true,
       {"ENT|a|4|0|1102000|0", "ENT|a|4|0|1933999|0", "PAR-ENT|a|05/04/2024|150", "PRO-ENT|a|0|0|0|0",
        "PRO-SAI|b|0|0|0|0", "SAI|b|4|0|5102000|0", "SAI|b|4|0|5933999|0", "SER|a|1|153|4|2|chave|1933000|0|0|0|0",
        "SER|b|0|135|4|2|chave|5933000|0|0|0|0", "V-ENT|a|a|1", "V-SAI|b|b|0"}},
      {false,
       {"ENT|a|4|150|1102000|100", "ENT|a|4|150|1933999|50", "PAR-ENT|a|05/04/2024|150", "PRO-ENT|a|1|100|0|0",
        "PRO-ENT|a|1|50|0|2,5", "PRO-SAI|b|1|100|0|0", "PRO-SAI|b|1|50|0|2,5", "SAI|b|4|150|5102000|100",
        "SAI|b|4|150|5933999|50", "SER|a|1|153|4|2|chave|1933000|50|50|5|2,5",
        "SER|b|0|135|4|2|chave|5933000|50|50|5|2,5", "V-ENT|a|a|1", "V-SAI|b|b|0"}},
  };
  int wBase = 981;
  for (const auto& c : cCasos) {
    SQL(std::string("UPDATE OR INSERT INTO TPARGER (BDCODIGO, BDZERANFCANCELADA) VALUES (1, '") +
        (c.Zera ? "TRUE" : "FALSE") + "')");
    std::vector<std::string> wEsperado = c.Esperado;
    std::sort(wEsperado.begin(), wEsperado.end());
    std::vector<std::pair<int, std::vector<std::string>>> wAntes;
    for (const auto& [wEmp, wTela] : {std::pair{1, false}, std::pair{2, true}}) {
      SCOPED_TRACE(std::string(c.Zera ? "zerando" : "sem zerar") + ", empresa " + std::to_string(wEmp));
      const TEmpresaNS& e = cEmpresasNS[wEmp - 1];
      for (int wVez = 1; wVez <= 2; ++wVez) {
        SCOPED_TRACE(wVez);
        Importa(wEmp, {ComParcela(NotaNS(cFornecedorNS, e.CNPJ, wBase, true, "302")),
                       NotaNS(e.CNPJ, cFornecedorNS, wBase + 1, true, "302")}, wTela);
        auto wLinhas = Documentos(wEmp);
        for (auto& l : LinhasProdutosParcelas(wEmp)) wLinhas.push_back(std::move(l));
        EXPECT_EQ(DoCaso(wLinhas, wBase, 2), wEsperado);
        EXPECT_EQ(VinculosDeOutraNota(wEmp), std::vector<std::string>{});
        for (const auto& [wOutra, wDocsOutra] : wAntes) EXPECT_EQ(Documentos(wOutra), wDocsOutra) << "empresa " << wOutra;
        NadaNaSessao();
        teste::ConfereLivrosRegistros(Con());
      }
      wAntes.emplace_back(wEmp, Documentos(wEmp));
    }
    wBase += 10;
  }
}
