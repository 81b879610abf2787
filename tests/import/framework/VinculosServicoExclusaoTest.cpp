// A conjugated note (a goods line and a service line with its ISSQN) stores a goods document, a
// service entry and the link between them. Deleting either document by whatever path removes the
// links naming it and nothing else: the entry screens' delete through their managers (exit, entry,
// service), the transfer of the goods document to another company; a note imported again, whose
// stored exit the session's commit replaces, keeps one link to the same two keys. Notes run through
// the importer as the host runs it, in two companies; ledger and orphan checks after every step.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uTransferenciaLancamentos.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/NotasDevolucaoTeste.h"
#include "import/writers/RegistrosImportacaoTeste.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace VinculosServicoExclusaoTest_ {

const char* const cEmpresaVS = "11222333000181";  // company 1
const char* const cOutraVS = "44555666000262";    // company 2
const char* const cFornecedorVS = "12345678000438";

// A note of prEmit to prDest (both in SP): a goods line of 100.00 and a service line of 50.00 with
// its ISSQN (CFOP 5933).
std::string ConjugadaVS(const std::string& prEmit, const std::string& prDest, int prNumero) {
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
  const std::string wDet =
      linha(1, "A1", "5102", "100.00",
            "<ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>0.00</vBC><pICMS>0.00</pICMS><vICMS>0.00</vICMS></ICMS00>"
            "</ICMS>") +
      linha(2, "S1", "5933", "50.00",
            "<ISSQN><vBC>50.00</vBC><vAliq>5.00</vAliq><vISSQN>2.50</vISSQN><cMunFG>3550308</cMunFG>"
            "<cListServ>14.01</cListServ><indISS>1</indISS><indIncentivo>2</indIncentivo></ISSQN>");
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><mod>55</mod><serie>1</serie>"
         "<nNF>" + std::to_string(prNumero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1"
         "</idDest><finNFe>1</finNFe><indFinal>0</indFinal></ide>" +
         parte("emit", "enderEmit", prEmit) + parte("dest", "enderDest", prDest) + wDet +
         "<total><ICMSTot><vNF>150.00</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp>"
         "</infNFe></NFe><protNFe><infProt><chNFe>" + k + "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto>"
         "<cStat>100</cStat></infProt></protNFe></nfeProc>";
}

// The kinds of stored document a test deletes.
enum class TDocumentoVS { Saida, Entrada, Servico };

class VinculosServicoExclusao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TImportacaoPadraoYK> FFachada;
  std::filesystem::path FPasta;
  int FArquivo = 0;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }

  void SetUp() override {
    char wModelo[] = "/tmp/vincserXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    TAmbiente::SetReferenciaAtual(202403);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', "
        "(SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'SP'), 3550308)");
    for (auto [e, cnpj] : {std::pair{1, cEmpresaVS}, std::pair{2, cOutraVS}})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES (" +
          std::to_string(e) + ", 'Empresa " + std::to_string(e) + "', '" + cnpj +
          "', 3550308, (SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'SP'), 1)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
  }
  void TearDown() override {
    FFachada.reset();
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  // One unattended run of the facade for the company over the files, confirmed by the review.
  void Importa(int prEmp, const std::vector<std::string>& prTextos) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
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
    teste::ConfereLivrosRegistros(Con());
  }

  // Company 1: an exit 801 and an entry 802, each with its service entry; company 2: an exit 801.
  void ImportaDuasEmpresas() {
    Importa(1, {ConjugadaVS(cEmpresaVS, cFornecedorVS, 801), ConjugadaVS(cFornecedorVS, cEmpresaVS, 802)});
    Importa(2, {ConjugadaVS(cOutraVS, cFornecedorVS, 801)});
  }

  std::vector<std::string> Linhas(const std::string& prSelect) { return teste::LinhasRegistros(Con(), prSelect); }

  // The company's links, each as side|goods number|service number ("-" for a document that is
  // gone), and its stored documents as kind|number.
  std::vector<std::string> Vinculos(int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::vector<std::string> r;
    for (const char* l : {"SAI", "ENT"})
      for (const auto& x : Linhas(std::string("select '") + l + "', h.BDNUMDOCINI, s.BDNUMDOCINI from TOL_OKA_EMP_TMOV" +
                                  l + "_SER v left join OKA_EMP_TMOV" + l + " h on h.BDCODEMP = v.BDCODEMP and "
                                  "h.BDCHAVE = v.BDCHAVE" + l + " left join OKA_EMP_TMOVSER s on s.BDCODEMP = "
                                  "v.BDCODEMP and s.BDCHAVE = v.BDCHAVESER where v.BDCODEMP = " + e))
        r.push_back(x);
    std::sort(r.begin(), r.end());
    return r;
  }
  std::vector<std::string> Documentos(int prEmp) {
    const std::string e = std::to_string(prEmp);
    return Linhas("select 'SAI', BDNUMDOCINI from OKA_EMP_TMOVSAI where BDCODEMP = " + e +
                  " union all select 'ENT', BDNUMDOCINI from OKA_EMP_TMOVENT where BDCODEMP = " + e +
                  " union all select 'SER' || BDTIPLAN, BDNUMDOCINI from OKA_EMP_TMOVSER where BDCODEMP = " + e);
  }
  int Chave(const char* prTabela, int prEmp, int prNumero, const char* prFiltro = "") {
    return Con()
        .ValorSQL(std::string("select BDCHAVE from ") + prTabela + " where BDCODEMP = " + std::to_string(prEmp) +
                  " and BDNUMDOCINI = " + std::to_string(prNumero) + prFiltro)
        .AsInteger();
  }

  // A bulk import's session of exits that stages company prEmp's stored exit prChave again (the
  // review found it: BDEDITCHAVE), with one item, confirmed: the commit replaces the stored exit.
  void SubstituiSaida(int prEmp, int prChave, int prNumero) {
    auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false, true, true);
    auto* I = TLancamentoItemSaidaMGR::CreateMgr(S, false, true, true);
    S->AddAggregateDAO(I);
    S->Append();
    S->SetCODEMP(prEmp);
    S->SetCHAVE(prChave);
    S->FieldByName("BDNUMDOCINI").SetAsString(std::to_string(prNumero));
    S->FieldByName("BDEDITCHAVE").SetAsInteger(prChave);
    S->Post();
    I->Append();
    I->FieldByName("BDCODEMP").SetAsInteger(prEmp);
    I->FieldByName("BDCHAVE").SetAsInteger(prChave);
    I->FieldByName("BDORDEM").SetAsInteger(1);
    I->FieldByName("BDVLRCONTAB").SetAsFloat(90);
    I->Post();
    I->CommitRetanning();
    ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
    teste::ConfereLivrosRegistros(Con());
  }

  // The delete of an entry screen: the document's header manager with its items, the row deleted.
  void ExcluiPeloGerente(TDocumentoVS prTipo, int prEmp, int prChave) {
    auto wDono = std::make_unique<TComponent>(nullptr);
    TLancamentoPadraoMGR* H = nullptr;
    const char* wTabela = nullptr;
    switch (prTipo) {
      case TDocumentoVS::Saida:
        H = TLancamentoSaidaMGR::CreateMgr(wDono.get(), true, false);
        TLancamentoItemSaidaMGR::CreateMgr(H, true, false)->Inicializa();
        wTabela = "OKA_EMP_TMOVSAI";
        break;
      case TDocumentoVS::Entrada:
        H = TLancamentoEntradaMGR::CreateMgr(wDono.get(), true, false);
        TLancamentoItemEntradaMGR::CreateMgr(H, true, false)->Inicializa();
        wTabela = "OKA_EMP_TMOVENT";
        break;
      case TDocumentoVS::Servico:
        H = TLancamentoServicoMGR::CreateMgr(wDono.get(), true, false);
        TLancamentoItemServicoMGR::CreateMgr(H, true, false);
        wTabela = "OKA_EMP_TMOVSER";
        break;
    }
    H->CommandText(std::string("select * from ") + wTabela + " where BDCODEMP = " + std::to_string(prEmp) +
                   " and BDCHAVE = " + std::to_string(prChave));
    H->First();
    ASSERT_FALSE(H->Eof()) << wTabela << " " << prChave;
    H->Delete();
  }
};

}  // namespace VinculosServicoExclusaoTest_

using namespace VinculosServicoExclusaoTest_;

// Each document of a conjugated note deleted through its entry screen's manager: the goods document
// takes its link and leaves the service entry; the service entry takes the links naming it and
// leaves the goods document. The other side's link of the company and company 2's rows stay.
TEST_F(VinculosServicoExclusao, DeletingADocumentByItsManagerRemovesTheLinksNamingItOnly) {
  const struct {
    const char* Nome;
    TDocumentoVS Tipo;
    const char* Tabela;
    int Numero;
    const char* Filtro;
    std::vector<std::string> Vinculos, Documentos;  // company 1's after the delete
  } cCasos[] = {
      {"exit", TDocumentoVS::Saida, "OKA_EMP_TMOVSAI", 801, "", {"ENT|802|802"},
       {"ENT|802", "SER0|801", "SER1|802"}},
      {"entry", TDocumentoVS::Entrada, "OKA_EMP_TMOVENT", 802, "", {"SAI|801|801"},
       {"SAI|801", "SER0|801", "SER1|802"}},
      {"service of the exit", TDocumentoVS::Servico, "OKA_EMP_TMOVSER", 801, " and BDTIPLAN = 0", {"ENT|802|802"},
       {"ENT|802", "SAI|801", "SER1|802"}},
      {"service of the entry", TDocumentoVS::Servico, "OKA_EMP_TMOVSER", 802, " and BDTIPLAN = 1", {"SAI|801|801"},
       {"ENT|802", "SAI|801", "SER0|801"}},
  };
  ImportaDuasEmpresas();
  const std::vector<std::string> wVinculos2 = {"SAI|801|801"}, wDocumentos2 = {"SAI|801", "SER0|801"};
  ASSERT_EQ(Vinculos(1), (std::vector<std::string>{"ENT|802|802", "SAI|801|801"}));
  ASSERT_EQ(Vinculos(2), wVinculos2);
  ASSERT_EQ(Documentos(2), wDocumentos2);
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    Con().StartTransaction();
    ExcluiPeloGerente(c.Tipo, 1, Chave(c.Tabela, 1, c.Numero, c.Filtro));
    EXPECT_EQ(Vinculos(1), c.Vinculos);
    EXPECT_EQ(Documentos(1), c.Documentos);
    EXPECT_EQ(Vinculos(2), wVinculos2);
    EXPECT_EQ(Documentos(2), wDocumentos2);
    teste::ConfereLivrosRegistros(Con());
    Con().Rollback();
  }
  // For good, one after the other, both documents of company 1's exit note: nothing is left of it.
  ExcluiPeloGerente(TDocumentoVS::Saida, 1, Chave("OKA_EMP_TMOVSAI", 1, 801));
  ExcluiPeloGerente(TDocumentoVS::Servico, 1, Chave("OKA_EMP_TMOVSER", 1, 801, " and BDTIPLAN = 0"));
  EXPECT_EQ(Vinculos(1), (std::vector<std::string>{"ENT|802|802"}));
  EXPECT_EQ(Documentos(1), (std::vector<std::string>{"ENT|802", "SER1|802"}));
  EXPECT_EQ(Vinculos(2), wVinculos2);
  teste::ConfereLivrosRegistros(Con());
  // The note imported again after its documents were deleted: stored anew and linked anew.
  Importa(1, {ConjugadaVS(cEmpresaVS, cFornecedorVS, 801)});
  EXPECT_EQ(Vinculos(1), (std::vector<std::string>{"ENT|802|802", "SAI|801|801"}));
  EXPECT_EQ(Documentos(1), (std::vector<std::string>{"ENT|802", "SAI|801", "SER0|801", "SER1|802"}));
  EXPECT_EQ(Vinculos(2), wVinculos2);
}

// The same notes imported again keep one link each, to the same two keys (the service entry, already
// stored, is not written again and its link is not staged again); a second time the same; company
// 2's notes the same after it. An exit that a session's commit replaces keeps its link.
TEST_F(VinculosServicoExclusao, ANoteImportedAgainKeepsOneLinkToTheSameKeys) {
  ImportaDuasEmpresas();
  auto Chaves = [&](int prEmp) {
    return Linhas("select 'SAI', BDCHAVESAI, BDCHAVESER from TOL_OKA_EMP_TMOVSAI_SER where BDCODEMP = " +
                  std::to_string(prEmp) + " union all select 'ENT', BDCHAVEENT, BDCHAVESER from "
                  "TOL_OKA_EMP_TMOVENT_SER where BDCODEMP = " + std::to_string(prEmp));
  };
  const std::vector<std::string> wChaves1 = Chaves(1), wChaves2 = Chaves(2);
  ASSERT_EQ(wChaves1.size(), 2u);
  const std::vector<std::string> wEsperado = {
      "ENT|" + std::to_string(Chave("OKA_EMP_TMOVENT", 1, 802)) + "|" +
          std::to_string(Chave("OKA_EMP_TMOVSER", 1, 802, " and BDTIPLAN = 1")),
      "SAI|" + std::to_string(Chave("OKA_EMP_TMOVSAI", 1, 801)) + "|" +
          std::to_string(Chave("OKA_EMP_TMOVSER", 1, 801, " and BDTIPLAN = 0"))};
  EXPECT_EQ(wChaves1, wEsperado);
  const std::vector<std::string> wDocumentos1 = Documentos(1);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Importa(1, {ConjugadaVS(cEmpresaVS, cFornecedorVS, 801), ConjugadaVS(cFornecedorVS, cEmpresaVS, 802)});
    EXPECT_EQ(Chaves(1), wChaves1);
    EXPECT_EQ(Vinculos(1), (std::vector<std::string>{"ENT|802|802", "SAI|801|801"}));
    EXPECT_EQ(Documentos(1), wDocumentos1);
    EXPECT_EQ(Chaves(2), wChaves2);
  }
  Importa(2, {ConjugadaVS(cOutraVS, cFornecedorVS, 801)});
  EXPECT_EQ(Chaves(2), wChaves2);
  EXPECT_EQ(Chaves(1), wChaves1);
  // The exit replaced by the commit of a session that stages it under its stored key (deleted and
  // written again in one transaction): its link comes back with it, twice; company 2's stays.
  const int wSaida = Chave("OKA_EMP_TMOVSAI", 1, 801);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    SubstituiSaida(1, wSaida, 801);
    EXPECT_EQ(Con().ValorSQL("select sum(BDVLRCONTAB) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 1 and BDCHAVE = " +
                             std::to_string(wSaida)).AsInteger(), 90);
    EXPECT_EQ(Chaves(1), wChaves1);
    EXPECT_EQ(Chaves(2), wChaves2);
  }
}

// An exit moved whole to company 2 by the transfer between companies leaves company 1 without its
// link (the service entry stays there, alone); company 2 gets the exit and no link, and its own
// conjugated note keeps its link.
TEST_F(VinculosServicoExclusao, AnExitTransferredToAnotherCompanyLeavesNoLinkBehind) {
  ImportaDuasEmpresas();
  TTransferenciaLancamentos wTransf(nullptr);
  wTransf.SetCodEmp(1);
  wTransf.SetCodEmpDestino(2);
  wTransf.SetDtInicial(EncodeDate(2024, 3, 1));
  wTransf.SetDtFinal(EncodeDate(2024, 3, 31));
  wTransf.SetTipoLan(ttSaida);
  TStringList wLista(true);
  wLista.AddObject("", new TDadosLancamentoTransferencia(1, Chave("OKA_EMP_TMOVSAI", 1, 801), 0, 0, Currency()));
  wTransf.Transferir(wLista);
  EXPECT_EQ(Vinculos(1), (std::vector<std::string>{"ENT|802|802"}));
  EXPECT_EQ(Documentos(1), (std::vector<std::string>{"ENT|802", "SER0|801", "SER1|802"}));
  EXPECT_EQ(Vinculos(2), (std::vector<std::string>{"SAI|801|801"}));
  EXPECT_EQ(Documentos(2), (std::vector<std::string>{"SAI|801", "SAI|801", "SER0|801"}));
  teste::ConfereLivrosRegistros(Con());
}
