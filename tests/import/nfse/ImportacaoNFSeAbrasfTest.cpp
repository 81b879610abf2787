// The Abrasf layout read by its own manager: the reader's conversions, the note groups of the
// file shapes, the note fields, duplicates, replaced and cancelled notes, and the parser route.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "NFSeDuplos.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "import/nfse/XMLImportISS.h"
#include "import/nfse/parsers/uObjNFSeImport_PortoVelho.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "entries/reaccounting/uReservaPeriodoRecontabilizacao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConsultaTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "import/framework/RestosSessaoTeste.h"

namespace escrita::teste {
namespace ImportacaoNFSeAbrasfTest_ {

std::string Fixture(const std::string& prNome) { return std::string(ESCRITA_FIXTURES_DIR) + "/nfse/abrasf/" + prNome; }

TEST(XMLImportISS, ActivityCodesAmountsAndDates) {
  TXMLImportISS r(nullptr);
  TXMLImportISSGovDigital g(nullptr);
  const std::vector<std::pair<std::string, std::string>> wCodigos{
      {"101", "01.01"}, {"0101", "01.01"}, {"01015", "01.015"}, {"010101", "01.01.01"}, {"1234567", "1234567"},
      {"01.01", "01.01"}, {"", ""}};
  for (const auto& [c, e] : wCodigos) EXPECT_EQ(r.GetTratamentoCodATV(c), e) << c;
  EXPECT_EQ(g.GetTratamentoCodATV("140102"), "01.02");
  EXPECT_EQ(g.GetTratamentoCodATV("1401"), "14.01");
  EXPECT_EQ(g.GetTratamentoCodATV("7.02"), "7.02");
  EXPECT_EQ(r.GetTratamentoValor("1,234.56"), Currency::Parse("1234.56"));
  EXPECT_EQ(r.GetTratamentoValor(""), Currency());
  // Text of another form and a negative amount refuse the note by the field unit.
  for (const char* t : {"12,3a", "1.234,56", "-1,234.56"}) EXPECT_THROW(r.GetTratamentoValor(t), ECampoArquivo) << t;
  EXPECT_EQ(TXMLImportISS::GetTratamentoData("2024-03-15T10:00:00"), EncodeDate(2024, 3, 15));
  EXPECT_THROW(TXMLImportISS::GetTratamentoData("15/03/2024"), ECampoArquivo);
  // Competence texts as the date of the note.
  EXPECT_EQ(TImportacaoNFSeAbrasfDBMgr::DataCompetencia("202403"), EncodeDate(2024, 3, 1));
  EXPECT_EQ(TImportacaoNFSeAbrasfDBMgr::DataCompetencia("2024-03"), EncodeDate(2024, 3, 1));
  EXPECT_EQ(TImportacaoNFSeAbrasfDBMgr::DataCompetencia("2024-03-15T00:00:00"), EncodeDate(2024, 3, 15));
  EXPECT_THROW(TImportacaoNFSeAbrasfDBMgr::DataCompetencia("2024-13"), ECampoArquivo);
  EXPECT_EQ(TImportacaoNFSeAbrasfDBMgr::TrataCnae("1234-5/67"), "1234-5/67");
  EXPECT_EQ(TImportacaoNFSeAbrasfDBMgr::TrataCnae("12.345.67"), "1234-5/67");
  EXPECT_EQ(TImportacaoNFSeAbrasfDBMgr::TrataCnae("12345"), "0012-3/45");
  EXPECT_EQ(TImportacaoNFSeAbrasfDBMgr::TrataCnae("0"), "0");
}

// The index of a note's document answers every search as the walk of the document does: the
// first element and the list of a name inside an element (prefixes, letter case, names repeated
// in other branches and nested in themselves, the element itself left out), the whole document
// with its root, after another document was indexed into the same reader, and for an element of
// another document (walked).
TEST(XMLImportISS, IndexedSearchesAnswerAsTheWalkOfTheDocument) {
  const std::string wNota =
      "<CompNfse><Nfse><InfNfse><Numero>10</Numero><numero>11</numero><Servico><Valores><ValorServicos>1.000,00"
      "</ValorServicos></Valores><Servico><Valores><ValorServicos>2,00</ValorServicos></Valores></Servico></Servico>"
      "<PrestadorServico><IdentificacaoPrestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
      "</IdentificacaoPrestador><Endereco><Endereco>Rua A</Endereco><CodigoMunicipio>2927408</CodigoMunicipio>"
      "</Endereco></PrestadorServico><TomadorServico><CpfCnpj><Cpf>52998224725</Cpf></CpfCnpj><Endereco>"
      "<CodigoMunicipio>3550308</CodigoMunicipio></Endereco></TomadorServico><tc:Numero>12</tc:Numero></InfNfse>"
      "</Nfse><Nfse><InfNfse><Numero>20</Numero></InfNfse></Nfse><CompNfse><Numero>30</Numero></CompNfse></CompNfse>";
  const std::string wOutra = "<ListaNfse><CompNfse><Nfse><InfNfse><Numero>7</Numero></InfNfse></Nfse></CompNfse></ListaNfse>";
  const std::vector<std::string> wNomes{"Numero", "NUMERO", "tc:Numero", "a:b:Numero", "Valores", "ValorServicos",
                                        "Servico", "Endereco", "CodigoMunicipio", "Cnpj", "Cpf", "CpfCnpj", "Nfse",
                                        "InfNfse", "CompNfse", "compnfse", "Ausente", "tc:", ""};
  TXMLImportISS r(nullptr), wOutro(nullptr);
  wOutro.CarregaTexto(wOutra);
  // Every answer of the reader as it stands, for each element of the document (the whole
  // document first) and the element of the other document.
  auto Respostas = [&](const std::vector<const TXMLX_Node*>& prElementos) {
    std::vector<std::string> w;
    for (const TXMLX_Node* e : prElementos)
      for (const std::string& n : wNomes) {
        std::string t = n + " em " + (e ? e->FTagName : std::string("documento")) + ":";
        const TXMLX_Node* p = r.PesquisaNode(n, e);
        t += p ? " " + p->FTagName + "=" + p->FValue : " nenhum";
        for (const TXMLX_Node* x : r.ListaNodes(n, e)) t += " [" + x->FTagName + (x == p ? "*" : "") + "=" + x->FValue + "]";
        t += " '" + r.GetStringXML(n, e) + "'";
        w.push_back(std::move(t));
      }
    return w;
  };
  for (const std::string& wTexto : {wOutra, wNota}) {
    // The other document indexed first: its places are left behind when the note's is indexed.
    r.CarregaTexto(wOutra);
    r.IndexaDocumento();
    (void)r.PesquisaNode("Numero", r.Raiz());
    r.CarregaTexto(wTexto);
    std::vector<const TXMLX_Node*> wElementos{nullptr};
    std::vector<TXMLX_Node*> wPilha{r.Raiz()};
    while (!wPilha.empty()) {
      TXMLX_Node* e = wPilha.back();
      wPilha.pop_back();
      wElementos.push_back(e);
      for (TXMLX_Node* f : e->Children()) wPilha.push_back(f);
    }
    wElementos.push_back(wOutro.Raiz());
    const std::vector<std::string> wCaminhada = Respostas(wElementos);
    r.IndexaDocumento();
    const std::vector<std::string> wIndice = Respostas(wElementos);
    ASSERT_EQ(wIndice.size(), wCaminhada.size());
    for (size_t i = 0; i < wIndice.size(); ++i) EXPECT_EQ(wIndice[i], wCaminhada[i]);
  }
  // What the walk answers, written out for a few searches of the note.
  r.CarregaTexto(wNota);
  r.IndexaDocumento();
  TXMLX_Node* I = r.PesquisaNode("InfNfse", nullptr);
  ASSERT_NE(I, nullptr);
  EXPECT_EQ(r.GetStringXML("numero", I), "10");
  EXPECT_EQ(r.GetStringXML("ValorServicos", r.PesquisaNode("Servico", I)), "1.000,00");
  EXPECT_EQ(r.ListaNodes("Valores", r.PesquisaNode("Servico", I)).size(), 2u);
  EXPECT_EQ(r.GetStringXML("CodigoMunicipio", r.PesquisaNode("TomadorServico", I)), "3550308");
  EXPECT_EQ(r.ListaNodes("CompNfse", nullptr).size(), 2u);
  EXPECT_EQ(r.ListaNodes("Nfse", r.Raiz()).size(), 2u);
  EXPECT_EQ(r.GetStringXML("Numero", r.PesquisaNode("CompNfse", r.Raiz())), "30");
}

// What one run of the manager left: the rows of the import record dataset of its last file, the
// staged entries and the findings.
struct TResultado {
  std::vector<std::map<std::string, std::string>> Linhas;
  std::vector<std::string> Lancamentos;  // number|situation|note value
  std::vector<std::string> Mensagens;
};

std::string TextoCelula(const Variant& v) {
  if (v.IsNull()) return "-";
  if (v.VarType() == TVarType::Currency) return v.AsCurrency().ToFixed(2, '.');
  if (v.VarType() == TVarType::DateTime) return FormatDateTime("dd/mm/yyyy", v.AsDateTime());
  return v.AsString();
}

// Runs the Abrasf manager of company 1 over the files, as the scheduler would (nothing confirmed);
// prDepois sees the manager when the run is over.
TResultado Executa(const std::vector<std::string>& prArquivos, int prItemData = 0,
                   const std::function<void(TImportacaoNFSeAbrasfDBMgr&)>& prDepois = {}) {
  RegistraGerentesLeiauteNFSe();
  TComponent wDono(nullptr);
  auto* m = TImportacaoNFSeAbrasfDBMgr::CreateMgr(&wDono);
  m->Inicializa();
  TInconsistencias_KVT wLista(&wDono);
  auto* g = new TRadioGroup_Padrao_KVT(&wDono);
  g->Items = {"Data de emissão", "Competência"};
  g->SetItemIndex(prItemData);
  m->SetDtEmissaoPela(g);
  m->SetInconsistenciaKVT(&wLista);
  m->SetCodEmp(1);
  m->SetDataIni(EncodeDate(2019, 1, 1));
  m->SetDataFim(EncodeDate(2024, 12, 31));
  m->SetTipoISS(10);
  m->setTipoImportacaoAutomatica(tiaTrovo);
  m->FTipoImportacaoAutomatica = tiaTrovo;
  TListaArquivosNFSe wArquivos;
  for (const auto& a : prArquivos) wArquivos.push_back({a, 0});
  m->SetListaArquivos(&wArquivos);
  m->Execute();
  if (prDepois) prDepois(*m);
  TResultado r;
  if (TClientDataSet* d = m->GetCdsFieldsImp())
    for (d->First(); !d->Eof(); d->Next()) {
      std::map<std::string, std::string> l;
      for (const char* c : {"bdNRDOCINI", "bdDTEMISSAO", "bdVLRSERV", "BDDESCONTO", "bdALIQISS", "bdVLRISS", "bdVLRRETISS",
                            "bdBASEISS", "bdCGCP", "bdTIPOCGCP", "bdCGCT", "bdTIPOCGCT", "bdCODATIV", "bdCODTRIBMUN",
                            "bdCODSITNF", "bdTIPONF", "bdDATACANC", "bdCODIBGECIDNOTA", "bdNOMCIDP", "bdUFP", "bdIDCNAE"})
        l[c] = TextoCelula(d->Value(c));
      r.Linhas.push_back(l);
    }
  if (TLancamentoServicoMGR* L = m->GetDAOLancServ())
    for (L->First(); !L->Eof(); L->Next())
      r.Lancamentos.push_back(L->CampoTexto("BDNUMDOCINI") + "|" + std::to_string(L->CampoInteiro("BDCODSITNF")) + "|" +
                              L->FieldByName("BDVALORNOTA").AsCurrency().ToFixed(2, '.'));
  for (const auto& i : wLista.Itens()) r.Mensagens.push_back(i.FMensagem);
  return r;
}

// The import's front end of company prEmpresa for March 2024 over prArquivos: the review screen's
// run (prTela) or the unattended one.
TImportacaoNFSe* FrenteMarco(TComponent& prDono, int prEmpresa, const std::vector<std::string>& prArquivos, bool prTela) {
  auto* f = new TImportacaoNFSe(&prDono, tdNFSe, false, !prTela, prTela, 0);
  f->FCodEmp = prEmpresa;
  f->SetDataIni(EncodeDate(2024, 3, 1));
  f->SetDataFim(EncodeDate(2024, 3, 31));
  for (const auto& a : prArquivos) f->FDiretorioArquivos.push_back({a, nullptr, 0});
  return f;
}

class NFSeAbrasf : public ::testing::Test {
protected:
  void Prepara(int prIBGE) {
    if (prIBGE == 4205902)
      Con().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (4205902, 'Tijucas', 24, 4205902)");
    if (prIBGE == 1100205)
      Con().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (1100205, 'Porto Velho', 22, 1100205)");
    PreparaBancoNFSe(Con(), prIBGE, 10);
  }
  TConexaoBanco& Con() { return FBanco.Conexao(); }
  // A file of one note written from the pieces that differ.
  std::string Nota(const std::string& prNome, const std::string& prNumero, const std::string& prValores,
                   const std::string& prPrestador = "12345678000195", const std::string& prExtra = "",
                   const std::string& prFora = "") {
    const std::string f = FBanco.Arquivo() + "." + prNome + ".xml";
    std::ofstream(f) << "<CompNfse>" << prFora << "<Nfse><InfNfse><Numero>" << prNumero
                     << "</Numero><DataEmissao>2024-03-05</DataEmissao>" << prExtra << "<Servico><Valores>" << prValores
                     << "</Valores><ItemListaServico>0107</ItemListaServico></Servico><PrestadorServico>"
                        "<IdentificacaoPrestador><CpfCnpj><Cnpj>"
                     << prPrestador
                     << "</Cnpj></CpfCnpj></IdentificacaoPrestador><RazaoSocial>P</RazaoSocial></PrestadorServico>"
                        "<TomadorServico><IdentificacaoTomador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
                        "</IdentificacaoTomador></TomadorServico></InfNfse></Nfse></CompNfse>";
    FArquivos.push_back(f);
    return f;
  }
  void TearDown() override {
    for (const auto& f : FArquivos) std::remove(f.c_str());
  }
  TBancoTeste FBanco;
  std::vector<std::string> FArquivos;
};

TEST_F(NFSeAbrasf, FileShapesGiveOneRowPerNote) {
  Prepara(4203907);
  struct TCaso {
    const char* Arquivo;
    std::vector<std::string> Numeros;
  };
  for (const TCaso& c : {TCaso{"compnfse-raiz.xml", {"5"}}, TCaso{"lista-consulta.xml", {"11", "12"}},
                         TCaso{"tccompnfse.xml", {"21", "22"}}, TCaso{"grupo-varias-nfse.xml", {"31", "32"}}}) {
    const TResultado r = Executa({Fixture(c.Arquivo)});
    std::vector<std::string> n;
    for (const auto& l : r.Linhas) n.push_back(l.at("bdNRDOCINI"));
    EXPECT_EQ(n, c.Numeros) << c.Arquivo;
    EXPECT_EQ(r.Lancamentos.size(), c.Numeros.size()) << c.Arquivo;
    EXPECT_TRUE(r.Mensagens.empty()) << c.Arquivo << ": " << r.Mensagens.front();
  }
}

TEST_F(NFSeAbrasf, NoteFieldsRatesWithheldIssDiscountAndActivity) {
  Prepara(4203907);
  TResultado r = Executa({Fixture("compnfse-raiz.xml")});
  ASSERT_EQ(r.Linhas.size(), 1u);
  const auto& l = r.Linhas[0];
  EXPECT_EQ(l.at("bdALIQISS"), "5.00");      // 0.05 is a fraction
  EXPECT_EQ(l.at("bdVLRRETISS"), "30.00");   // withheld without its value: the ISS
  EXPECT_EQ(l.at("bdVLRSERV"), "90.00");     // less the discount
  EXPECT_EQ(l.at("BDDESCONTO"), "10.00");
  EXPECT_EQ(l.at("bdCODATIV"), "01.01");
  EXPECT_EQ(l.at("bdCODTRIBMUN"), "01.01.01");
  EXPECT_EQ(l.at("bdCGCP"), "12345678000195");
  EXPECT_EQ(l.at("bdTIPOCGCP"), "2");
  EXPECT_EQ(l.at("bdCGCT"), "11222333000181");
  EXPECT_EQ(l.at("bdNOMCIDP"), "São Paulo");
  EXPECT_EQ(l.at("bdTIPONF"), "1");
  EXPECT_EQ(r.Lancamentos, std::vector<std::string>{"5|0|90.00"});

  r = Executa({Fixture("lista-consulta.xml")});
  ASSERT_EQ(r.Linhas.size(), 2u);
  EXPECT_EQ(r.Linhas[0].at("bdVLRRETISS"), "0.00");   // "2": not withheld
  EXPECT_EQ(r.Linhas[1].at("bdVLRRETISS"), "12.50");  // the flag holds the value
  EXPECT_EQ(r.Linhas[0].at("bdCODATIV"), "01.01");
  EXPECT_EQ(r.Linhas[1].at("bdCODATIV"), "01.015");

  // The provider's document: 11 digits, 14 digits, none.
  const std::vector<std::pair<std::string, std::string>> wDocs{{"52998224725", "1"}, {"12345678000195", "2"}, {"", "3"}};
  for (const auto& [d, t] : wDocs) {
    r = Executa({Nota("doc" + t, "40", "<ValorServicos>10</ValorServicos>", d)});
    ASSERT_EQ(r.Linhas.size(), 1u) << d;
    EXPECT_EQ(r.Linhas[0].at("bdTIPOCGCP"), t) << d;
  }
}

TEST_F(NFSeAbrasf, ANoteInTwoFilesOfARunIsWrittenOnce) {
  Prepara(4203907);
  const std::string b = Nota("repetida", "12", "<ValorServicos>300.00</ValorServicos>");
  const TResultado r = Executa({Fixture("lista-consulta.xml"), b});
  EXPECT_EQ(r.Lancamentos, (std::vector<std::string>{"11|0|200.00", "12|0|300.00"}));
  EXPECT_EQ(r.Mensagens, std::vector<std::string>{"O documento \"12\" repetido no arquivo!"});
}

// Through the facade, unattended, as the scheduler runs it: a note of an earlier file met again in a
// later file of the run is told and stored once; the same number from another provider is another
// note. The facade's files keep their names through the run, and the same facade run again stores
// nothing more.
TEST_F(NFSeAbrasf, TheFacadesRunTellsANoteOfAnEarlierFileAndKeepsItsFileNamesForTheNextRun) {
  Prepara(4203907);
  RegistraGerentesLeiauteNFSe();
  const std::vector<std::string> wArquivos{
      Nota("f12", "12", "<ValorServicos>100.00</ValorServicos>"), Nota("f13", "13", "<ValorServicos>200.00</ValorServicos>"),
      Nota("f12-outro", "12", "<ValorServicos>300.00</ValorServicos>", "52998224725"),
      Nota("f12-de-novo", "12", "<ValorServicos>100.00</ValorServicos>")};
  TComponent wDono(nullptr);
  auto* f = FrenteMarco(wDono, 1, wArquivos, false);
  auto Gravadas = [&] {
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select s.BDCODEMP, s.BDNUMDOCINI, t.BDCGCTER, s.BDVALORNOTA from OKA_EMP_TMOVSER s join TTERCEIRO t on "
             "t.BDCODTER = s.BDCODTER order by s.BDCODEMP, s.BDNUMDOCINI, t.BDCGCTER"))
      w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString() + "|" + l[3].AsCurrency().ToFixed(2, '.'));
    return w;
  };
  auto Repetidas = [&] {
    size_t n = 0;
    for (const auto& i : f->GetInconsistencias()->Itens()) n += i.FMensagem == "O documento \"12\" repetido no arquivo!";
    return n;
  };
  auto Nomes = [&] {
    std::vector<std::string> w;
    for (const auto& a : f->FDiretorioArquivos) w.push_back(a.FTexto);
    return w;
  };
  f->IniciaProcesso();
  const std::vector<std::string> wEsperadas{"1|12|12.345.678/0001-95|100.00", "1|12|529.982.247-25|300.00",
                                            "1|13|12.345.678/0001-95|200.00"};
  EXPECT_EQ(Gravadas(), wEsperadas);
  EXPECT_EQ(Repetidas(), 1u);
  EXPECT_EQ(Nomes(), wArquivos);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TMP_OKA_EMP_TMOVSER_TEMP").AsInt64Def(), 0);
  f->GetInconsistencias()->Clear();
  f->IniciaProcesso();
  EXPECT_EQ(Gravadas(), wEsperadas);
  EXPECT_EQ(Nomes(), wArquivos);
  EXPECT_TRUE(LivrosConferem(FBanco.Conexao()));
  const auto o = OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
}

TEST_F(NFSeAbrasf, ReplacedNotesAndRefusedCancellations) {
  Prepara(4203907);
  const std::string wValores = "<ValorServicos>100.00</ValorServicos><BaseCalculo>100</BaseCalculo>";
  // 2019: note 101 replaces 100 of the same run; note 50 names a greater replaced number: it is the
  // older one and comes cancelled.
  const std::string a = Nota("n100", "100", wValores);
  const std::string b = Nota("n101", "101", wValores, "12345678000195", "<NfseSubstituida>100</NfseSubstituida>");
  const std::string c = Nota("n50", "50", wValores, "12345678000195", "<NfseSubstituida>60</NfseSubstituida>");
  for (const auto& f : {a, b, c}) {
    std::string t;
    {
      std::ifstream i(f);
      t.assign(std::istreambuf_iterator<char>(i), {});
    }
    std::ofstream(f) << StringReplace(t, "2024-03-05", "2019-06-05", {rfReplaceAll});
  }
  TResultado r = Executa({a, b, c});
  EXPECT_EQ(r.Lancamentos, (std::vector<std::string>{"100|2|0.00", "101|0|100.00", "50|2|100.00"}));
  // A cancellation the city refused (no date): neither situation nor type.
  const std::string d = Nota("recusada", "70", wValores, "12345678000195", "",
                             "<NfseCancelamento><Confirmacao><InfConfirmacaoCancelamento><Sucesso>false</Sucesso>"
                             "</InfConfirmacaoCancelamento></Confirmacao></NfseCancelamento>");
  r = Executa({d});
  ASSERT_EQ(r.Linhas.size(), 1u);
  EXPECT_EQ(r.Linhas[0].at("bdCODSITNF"), "-");
  EXPECT_EQ(r.Linhas[0].at("bdTIPONF"), "-");
  // An accepted one: cancelled with its date.
  const std::string e = Nota("aceita", "71", wValores, "12345678000195", "",
                             "<NfseCancelamento><Confirmacao><DataHoraCancelamento>2024-03-20T09:00:00"
                             "</DataHoraCancelamento></Confirmacao></NfseCancelamento>");
  r = Executa({e});
  ASSERT_EQ(r.Linhas.size(), 1u);
  EXPECT_EQ(r.Linhas[0].at("bdCODSITNF"), "2");
  EXPECT_EQ(r.Linhas[0].at("bdDATACANC"), "20/03/2024");
}

TEST_F(NFSeAbrasf, CompetenceAsIssueDateAndABadCompetenceRefusesItsNoteAlone) {
  Prepara(4203907);
  const std::string a = Nota("comp", "80", "<ValorServicos>10</ValorServicos>", "12345678000195",
                             "<Competencia>202403</Competencia>");
  TResultado r = Executa({a}, 1);
  ASSERT_EQ(r.Linhas.size(), 1u);
  EXPECT_EQ(r.Linhas[0].at("bdDTEMISSAO"), "01/03/2024");
  // The issue date when no date item is chosen.
  r = Executa({a}, -1);
  ASSERT_EQ(r.Linhas.size(), 1u);
  EXPECT_EQ(r.Linhas[0].at("bdDTEMISSAO"), "05/03/2024");
  const std::string b = Nota("ruim", "81", "<ValorServicos>10</ValorServicos>", "12345678000195",
                             "<Competencia>2024-13</Competencia>");
  // A competence that is no month refuses that note alone, with its number and reason; the run's
  // other file is read.
  r = Executa({b, a}, 1);
  EXPECT_EQ(r.Lancamentos.size(), 1u);
  ASSERT_EQ(r.Mensagens.size(), 1u);
  EXPECT_NE(r.Mensagens[0].find("Competência inválida: '2024-13' - nota 81 não importada"), std::string::npos)
      << r.Mensagens[0];
}

TEST_F(NFSeAbrasf, CityRulesOfTheNumber) {
  Prepara(4205902);
  const TResultado r = Executa({Nota("t15", "202400000012345", "<ValorServicos>10</ValorServicos>"),
                                Nota("t5", "12345", "<ValorServicos>10</ValorServicos>")});
  ASSERT_EQ(r.Linhas.size(), 1u);
  EXPECT_EQ(r.Linhas[0].at("bdNRDOCINI"), "12345");
  ASSERT_EQ(r.Lancamentos.size(), 2u);
  EXPECT_EQ(r.Lancamentos[0].substr(0, 10), "202412345|");  // its first 4 and last 5 characters
}

// Curitiba takes the activity from the city's activity registry, searched by the note's code and
// CNAE themselves: a code that matches no row, a text shaped as a filter included, finds nothing.
TEST_F(NFSeAbrasf, CuritibaActivityFromTheRegistryByTheNotesCodeAndCnae) {
  Prepara(4106902);
  Con().ExecSQL("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDIDCNAE, BDCODCID, BDREFATVM) VALUES "
                "(1, '01.07', '1234-5/67', 4106902, 202001)");
  Con().ExecSQL("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDIDCNAE, BDCODCID, BDREFATVM) VALUES "
                "(2, '01.07', '7654-3/21', 4106902, 202001)");
  Con().ExecSQL("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDIDCNAE, BDCODCID, BDREFATVM) VALUES "
                "(3, '14.01', '4321-0/99', 4106902, 202001)");
  // The same codes of another city are not Curitiba's.
  Con().ExecSQL("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDIDCNAE, BDCODCID, BDREFATVM) VALUES "
                "(4, '17.01', '1111-1/11', 4203907, 202001)");
  struct TCaso {
    const char* Codigo;
    const char* Cnae;
    const char* Atividade;
    const char* IdCnae;
  };
  const TCaso wCasos[] = {
      {"0107", "76.543.21", "01.07", "7654-3/21"},   // both match: the row of both, the CNAE in its form
      {"0107", "9999999", "01.07", "1234-5/67"},     // the pair matches nothing: the code's first row
      {"", "4321099", "14.01", "4321-0/99"},         // the CNAE alone
      {"1701", "1111111", "", ""},                   // another city's row
      {"0107' or '1'='1", "", "", ""},              // a text shaped as a filter is only a value
  };
  int n = 900;
  for (const TCaso& c : wCasos) {
    std::string f = Nota("ativ" + std::to_string(n), std::to_string(n), "<ValorServicos>10</ValorServicos>");
    std::string t;
    {
      std::ifstream i(f);
      t.assign(std::istreambuf_iterator<char>(i), {});
    }
    t = StringReplace(t, "<ItemListaServico>0107</ItemListaServico>",
                      std::string("<ItemListaServico>") + c.Codigo + "</ItemListaServico><CodigoCnae>" + c.Cnae +
                          "</CodigoCnae>",
                      {});
    std::ofstream(f) << t;
    ++n;
    const TResultado r = Executa({f});
    ASSERT_EQ(r.Linhas.size(), 1u) << c.Codigo;
    EXPECT_EQ(r.Linhas[0].at("bdCODATIV"), c.Atividade) << c.Codigo << " " << c.Cnae;
    EXPECT_EQ(r.Linhas[0].at("bdIDCNAE"), c.IdCnae) << c.Codigo << " " << c.Cnae;
    EXPECT_EQ(r.Lancamentos.size(), 1u) << c.Codigo;
  }
}

// Through the front end and the review screen (confirmed as the screen would), twice: the second run
// has nothing to confirm and still shows the user which notes the company already had.
TEST_F(NFSeAbrasf, InteractiveRunsTellStoredNotesEvenWithNothingToConfirm) {
  Prepara(4203907);
  RegistraGerentesLeiauteNFSe();
  constexpr const char* cTela = "TfrImportacaoNFSeTreeView";
  std::vector<std::string> wRetidas;
  TPackagesUtil::RegistraTela(cTela, ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &wRetidas));
  std::vector<std::vector<std::string>> wListas;
  for (int i = 0; i < 2; ++i) {
    TRespondedorRoteiro wRoteiro;
    TInstalaRespondedor wInstala(wRoteiro);
    TComponent wDono(nullptr);
    auto* f = FrenteMarco(wDono, 1, {Fixture("lista-consulta.xml")}, true);
    f->IniciaProcesso();
    wListas.push_back(wRoteiro.ListasMostradas());
  }
  TPackagesUtil::RemoveTela(cTela);
  EXPECT_TRUE(wRetidas.empty()) << wRetidas.front();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVSER").AsInt64Def(), 2);
  EXPECT_TRUE(wListas[0].empty());
  ASSERT_EQ(wListas[1].size(), 1u);
  EXPECT_NE(wListas[1][0].find("Nota número: 11, Data emissão: 06/03/2024 - Nota não importada: já lançada na empresa."),
            std::string::npos)
      << wListas[1][0];
  EXPECT_NE(wListas[1][0].find("Nota número: 12,"), std::string::npos) << wListas[1][0];
  EXPECT_TRUE(LivrosConferem(FBanco.Conexao()));
  const auto o = OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
}

// A period of the company's services being re-accounted by another user holds the review's confirm
// of notes issued in it: the run stores nothing and says so; the same run again once the hold ends
// stores the notes once, a third stores nothing more; a hold of another month or of another kind
// lets the notes through. The ledger and orphan checks after each run.
TEST_F(NFSeAbrasf, AServicesPeriodBeingReaccountedHoldsTheConfirmOfItsNotesUntilItEnds) {
  Prepara(4203907);
  RegistraGerentesLeiauteNFSe();
  constexpr const char* cTela = "TfrImportacaoNFSeTreeView";
  std::vector<std::string> wRetidas;
  TPackagesUtil::RegistraTela(cTela, ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &wRetidas));
  Con().SetEsperaBloqueio(1);
  const auto Roda = [&] {
    TRespondedorRoteiro wRoteiro;
    TInstalaRespondedor wInstala(wRoteiro);
    TComponent wDono(nullptr);
    auto* f = FrenteMarco(wDono, 1, {Fixture("lista-consulta.xml")}, true);
    std::string wErro;
    try {
      f->IniciaProcesso();
    } catch (const std::exception& e) {
      wErro = e.what();
    }
    for (const auto& d : wRoteiro.Dialogos()) wErro += d.FMensagem + "\n";
    for (const auto& l : wRoteiro.ListasMostradas()) wErro += l + "\n";
    return wErro;
  };
  const auto Guardadas = [&] {
    return Con().ValorSQL("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 1").AsInt64Def();
  };
  const auto Confere = [&] {
    EXPECT_TRUE(LivrosConferem(Con()));
    const auto o = OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
  };
  {
    // Another month of services, and March of the entries: nothing held.
    TReservaPeriodoRecontabilizacao wFevereiro(Con(), 1, {TReservaPeriodoRecontabilizacao::cServicos},
                                               EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29));
    TReservaPeriodoRecontabilizacao wEntradas(Con(), 1, {TReservaPeriodoRecontabilizacao::cEntradas},
                                              EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    Roda();
    EXPECT_EQ(Guardadas(), 2);
    Confere();
  }
  // The stored notes taken out again, children first, for the held run below.
  Con().ExecSQL("delete from OKA_EMP_TMOVSERRET where BDCODEMP = 1");
  Con().ExecSQL("delete from OKA_EMP_TMOVSERITENS where BDCODEMP = 1");
  Con().ExecSQL("delete from OKA_EMP_TMOVSER where BDCODEMP = 1");
  {
    TReservaPeriodoRecontabilizacao wMarco(Con(), 1, {TReservaPeriodoRecontabilizacao::cServicos},
                                           EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    const std::string wErro = Roda();
    EXPECT_NE(wErro.find("sendo recontabilizado por outro usuário"), std::string::npos) << wErro;
    EXPECT_EQ(Guardadas(), 0);
    Confere();
  }
  Roda();
  EXPECT_EQ(Guardadas(), 2);
  Confere();
  Roda();
  EXPECT_EQ(Guardadas(), 2);
  Confere();
  TPackagesUtil::RemoveTela(cTela);
}

// Files of one run that come back to notes read before: two notes, five more, a later file with
// note 12 again, a note that replaces 40 and note 41 again, cancelled.
std::vector<std::string> ArquivosQueVoltamANotas(const std::string& prPasta) {
  std::vector<std::string> w{Fixture("lista-consulta.xml")};
  auto wNota = [&](const std::string& prNome, const std::string& prNumero, const std::string& prValor,
                   const std::string& prDentro = "", const std::string& prFora = "") {
    const std::string f = prPasta + "." + prNome + ".xml";
    std::ofstream(f) << "<CompNfse>" << prFora << "<Nfse><InfNfse><Numero>" << prNumero
                     << "</Numero><DataEmissao>2024-03-05</DataEmissao>" << prDentro
                     << "<Servico><Valores><ValorServicos>" << prValor
                     << "</ValorServicos><BaseCalculo>" << prValor
                     << "</BaseCalculo></Valores><ItemListaServico>0107</ItemListaServico></Servico><PrestadorServico>"
                        "<IdentificacaoPrestador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj></IdentificacaoPrestador>"
                        "<RazaoSocial>P</RazaoSocial></PrestadorServico><TomadorServico><IdentificacaoTomador><CpfCnpj>"
                        "<Cnpj>11222333000181</Cnpj></CpfCnpj></IdentificacaoTomador></TomadorServico></InfNfse></Nfse>"
                        "</CompNfse>";
    w.push_back(f);
  };
  for (int n = 40; n <= 44; ++n) wNota("n" + std::to_string(n), std::to_string(n), std::to_string(n + 60) + ".00");
  wNota("n12", "12", "300.00");
  wNota("n45", "45", "100.00", "<NfseSubstituida>40</NfseSubstituida>");
  wNota("n41c", "41", "101.00", "",
        "<NfseCancelamento><Confirmacao><DataHoraCancelamento>2024-03-20T09:00:00</DataHoraCancelamento>"
        "</Confirmacao></NfseCancelamento>");
  return w;
}

// Eight notes read in packets of two: the manager holds a packet of their entries when the files
// are read (and the note the final data cancels, 40, which 45 replaces), the import session the
// others, each note once however often its files name it.
TEST_F(NFSeAbrasf, ARunHoldsAPacketOfItsEntriesAndTheSessionTheOthers) {
  Prepara(4203907);
  const std::vector<std::string> wArquivos = ArquivosQueVoltamANotas(FBanco.Arquivo());
  for (size_t i = 1; i < wArquivos.size(); ++i) FArquivos.push_back(wArquivos[i]);
  const TPacoteSessao wPacote(2);
  int wEmMemoria = -1, wEncenados = -1;
  Executa(wArquivos, 0, [&](TImportacaoNFSeAbrasfDBMgr& m) {
    wEmMemoria = m.GetDAOLancServ()->RecordCount();
    wEncenados = m.GetDAOLancServ()->QtdEncenados();
  });
  EXPECT_LE(wEmMemoria, 3);
  EXPECT_EQ(wEncenados, 8);
}

// Whether a run staged anything is answered from the session too: with the packet it holds flushed
// (as the confirmation flushes it first) no entry is left in memory and the run still has its notes
// to import; once they leave the session, nothing. The answer is the count's at every step.
TEST_F(NFSeAbrasf, ARunWhoseEntriesAreAllInTheSessionStillHasThemToImport) {
  Prepara(4203907);
  const std::vector<std::string> wArquivos = ArquivosQueVoltamANotas(FBanco.Arquivo());
  for (size_t i = 1; i < wArquivos.size(); ++i) FArquivos.push_back(wArquivos[i]);
  const TPacoteSessao wPacote(2);
  std::vector<std::string> wPassos;
  Executa(wArquivos, 0, [&](TImportacaoNFSeAbrasfDBMgr& m) {
    TLancamentoServicoMGR* s = m.GetDAOLancServ();
    auto wPasso = [&](const char* prNome) {
      wPassos.push_back(std::string(prNome) + ": " + std::to_string(s->RecordCount()) + " em memória, " +
                        (s->TemEncenados() ? "com" : "sem") + " notas a importar");
      EXPECT_EQ(s->TemEncenados(), s->QtdEncenados() > 0) << prNome;
    };
    wPasso("a corrida");
    s->DescarregaSessao();
    wPasso("o pacote descarregado");
    TTextoSQL c("BDCODEMP = ");
    c << 1;
    for (const auto& [e, k] : s->ChavesNaSessao(c)) s->RetiraDaSessao(e, k);
    wPasso("a sessão vazia");
  });
  ASSERT_EQ(wPassos.size(), 3u);
  EXPECT_NE(wPassos[0].find("com notas"), std::string::npos) << wPassos[0];
  EXPECT_EQ(wPassos[1], "o pacote descarregado: 0 em memória, com notas a importar");
  EXPECT_EQ(wPassos[2], "a sessão vazia: 0 em memória, sem notas a importar");
  EXPECT_TRUE(LivrosConferem(FBanco.Conexao()));
  const auto o = OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
}

// The same files imported unattended (as the scheduler and "escrita importar nfse" do) with the
// entries in packets of two and held in memory store the same rows, whatever the notes the later
// files bring back; imported again, nothing more; the books agree.
TEST(NFSeAbrasfSessao, EntriesStagedInPacketsStoreTheRowsOfEntriesHeldInMemory) {
  auto wImporta = [](int prPacote) {
    TBancoTeste b;
    PreparaBancoNFSe(b.Conexao(), 4203907, 10);
    RegistraGerentesLeiauteNFSe();
    const std::vector<std::string> wArquivos = ArquivosQueVoltamANotas(b.Arquivo());
    const TPacoteSessao wPacote(prPacote);
    for (int i = 0; i < 2; ++i) {
      TComponent wDono(nullptr);
      auto* f = FrenteMarco(wDono, 1, wArquivos, false);
      f->IniciaProcesso();
    }
    for (size_t i = 1; i < wArquivos.size(); ++i) std::remove(wArquivos[i].c_str());
    EXPECT_TRUE(LivrosConferem(b.Conexao())) << prPacote;
    const auto o = OrfaosDocumentos(b.Conexao());
    EXPECT_TRUE(o.empty()) << prPacote << ": " << DescreveOrfaos(o);
    EXPECT_EQ(b.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 1").AsInt64Def(), 8)
        << prPacote;
    return RetratoBanco(b.Conexao());
  };
  const auto wEmMemoria = wImporta(0);
  EXPECT_EQ(DiferencasRetrato(wEmMemoria, wImporta(2)), "");
  EXPECT_EQ(DiferencasRetrato(wEmMemoria, wImporta(1)), "");
}

// Unattended runs of one connection with the entries staged in packets of two, March locked for
// company 1 and then freed: each locked run stores nothing and leaves its notes staged, in place of
// the earlier run's (never more); the first freed run discards them and stores the notes once, and
// a run that staged nothing it did not confirm leaves nothing for the next run to discard (no
// session recorded); company 2's run in the same connection leaves company 1's rows as they are.
TEST(NFSeAbrasfSessao, HeldNotesStayStagedUntilTheNextRunOnlyAndAConfirmedRunLeavesNothingToDiscard) {
  TBancoTeste b;
  TConexaoBanco& c = b.Conexao();
  PreparaBancoNFSe(c, 4203907, 10);
  RegistraGerentesLeiauteNFSe();
  const std::vector<std::string> wArquivos = ArquivosQueVoltamANotas(b.Arquivo());
  const TPacoteSessao wPacote(2);
  auto Conta = [&](const std::string& prSQL) { return c.ValorSQL(prSQL).AsInt64Def(); };
  auto Importa = [&](int prEmpresa, const std::vector<std::string>& prArqs) {
    TComponent wDono(nullptr);
    auto* f = FrenteMarco(wDono, prEmpresa, prArqs, false);
    f->IniciaProcesso();
  };
  struct TCaso {
    const char* Nome;
    bool Bloqueado;
    int64_t Notas;  // company 1's stored entries after the run
    bool Restos;    // rows left staged after the run
  };
  std::vector<std::string> wRetidosPrimeiro;
  std::map<std::string, std::vector<std::string>> wGravados;
  for (const TCaso& k : {TCaso{"locked, run 1", true, 0, true}, TCaso{"locked, run 2", true, 0, true},
                         TCaso{"freed, run 1", false, 8, false}, TCaso{"freed, run 2", false, 8, false}}) {
    SCOPED_TRACE(k.Nome);
    c.ExecSQL("DELETE FROM TBLOQUEIO_LANCAMENTO");
    if (k.Bloqueado)
      c.ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) "
                "VALUES (1, 1, 3, '2024-03-01', '2024-03-31')");
    if (c.InTransaction()) c.Commit();
    Importa(1, wArquivos);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 1"), k.Notas);
    const auto wRestos = RestosSessaoTeste(c);
    EXPECT_EQ(!wRestos.empty(), k.Restos) << ::testing::PrintToString(wRestos);
    if (k.Bloqueado && wRetidosPrimeiro.empty()) wRetidosPrimeiro = wRestos;
    if (k.Bloqueado) {
      EXPECT_EQ(wRestos, wRetidosPrimeiro);
    }
    // What the next run of the connection must discard: the locked run's session, and nothing after
    // a run that confirmed all it staged.
    EXPECT_EQ(Conta("select count(*) from TMP_SESSOES_RETIDAS_IMP") > 0, k.Bloqueado);
    EXPECT_EQ(teste::SessoesRetidasDivergentesTeste(c), "");
    if (!k.Bloqueado) {
      if (wGravados.empty()) wGravados = RetratoBanco(c);
      EXPECT_EQ(DiferencasRetrato(wGravados, RetratoBanco(c)), "");
    }
    EXPECT_TRUE(LivrosConferem(c));
    const auto o = OrfaosDocumentos(c);
    EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
  }
  // Locked again over the stored notes, then company 2 (whose notes these are not: refused) runs in
  // the connection: what company 1's run left staged goes, and company 1's rows stay as they are.
  c.ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) "
            "VALUES (1, 1, 3, '2024-03-01', '2024-03-31')");
  if (c.InTransaction()) c.Commit();
  Importa(1, wArquivos);
  Importa(2, {wArquivos[1]});
  EXPECT_EQ(RestosSessaoTeste(c), std::vector<std::string>{});
  EXPECT_EQ(Conta("select count(*) from TMP_SESSOES_RETIDAS_IMP"), 0);
  EXPECT_EQ(teste::SessoesRetidasDivergentesTeste(c), "");
  auto wDepois = RetratoBanco(c);
  wDepois.erase("TBLOQUEIO_LANCAMENTO");
  wGravados.erase("TBLOQUEIO_LANCAMENTO");
  EXPECT_EQ(DiferencasRetrato(wGravados, wDepois), "");
  EXPECT_TRUE(LivrosConferem(c));
  const auto o = OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
  for (size_t i = 1; i < wArquivos.size(); ++i) std::remove(wArquivos[i].c_str());
}

// Two companies, each importing twice through the front end and its review (confirmed as the screen
// would): company 1 the files that come back to notes (a replaced note, a cancelled one), company 2
// notes of its own (one without a number, one cancelled) after one of company 1's (refused). The
// entries staged in packets of two, or of one, are checked in the session: their findings and the
// documents left out are those of the entries held in memory, and so are the rows stored; the books
// agree.
TEST(NFSeAbrasfSessao, FindingsOfStagedEntriesAreThoseOfEntriesHeldInMemory) {
  constexpr const char* cTela = "TfrImportacaoNFSeTreeView";
  auto wImporta = [&](int prPacote) {
    TBancoTeste b;
    PreparaBancoNFSe(b.Conexao(), 4203907, 10);
    RegistraGerentesLeiauteNFSe();
    std::vector<std::string> wDaPrimeira = ArquivosQueVoltamANotas(b.Arquivo());
    std::vector<std::string> wDaSegunda{wDaPrimeira[2]};
    for (const char* n : {"50", "51", "0", "52"}) {
      const std::string f = b.Arquivo() + ".e2-" + n + ".xml";
      const char* wCancelamento = std::string(n) != "52" ? ""
                                  : "<NfseCancelamento><Confirmacao><DataHoraCancelamento>2024-03-20T09:00:00"
                                    "</DataHoraCancelamento></Confirmacao></NfseCancelamento>";
      std::ofstream(f) << "<CompNfse>" << wCancelamento << "<Nfse><InfNfse><Numero>" << n
                       << "</Numero><DataEmissao>2024-03-07</DataEmissao><Servico><Valores><ValorServicos>250.00"
                          "</ValorServicos><BaseCalculo>250.00</BaseCalculo><Aliquota>2.00</Aliquota><ValorIss>5.00"
                          "</ValorIss></Valores><ItemListaServico>0107</ItemListaServico></Servico><PrestadorServico>"
                          "<IdentificacaoPrestador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj>"
                          "</IdentificacaoPrestador><RazaoSocial>P</RazaoSocial></PrestadorServico><TomadorServico>"
                          "<IdentificacaoTomador><CpfCnpj><Cnpj>44555666000199</Cnpj></CpfCnpj></IdentificacaoTomador>"
                          "</TomadorServico></InfNfse></Nfse></CompNfse>";
      wDaSegunda.push_back(f);
    }
    const TPacoteSessao wPacote(prPacote);
    std::vector<std::string> wRetidas, wVisto;
    // The review confirms; what its check found is seen as the screen would show it.
    const TManipuladorTela wConfirma = ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &wRetidas);
    TPackagesUtil::RegistraTela(cTela, [&](const TPedidoTela& prPedido) {
      wConfirma(prPedido);
      for (const TObjetoTela& o : prPedido.FObjetos)
        if (auto* L = dynamic_cast<TInconsistencias_KVT*>(o.FComponente ? o.FComponente : o.FObjeto))
          for (const auto& i : L->Itens()) wVisto.push_back("revisão: " + i.FMensagem);
    });
    for (int wEmpresa : {1, 2})
      for (int i = 0; i < 2; ++i) {
        TRespondedorRoteiro wRoteiro;
        TInstalaRespondedor wInstala(wRoteiro);
        TComponent wDono(nullptr);
        auto* f = FrenteMarco(wDono, wEmpresa, wEmpresa == 1 ? wDaPrimeira : wDaSegunda, true);
        f->IniciaProcesso();
        for (const std::string& l : wRoteiro.ListasMostradas()) wVisto.push_back(l);
        for (const std::string& l : wRetidas) wVisto.push_back("retida: " + l);
        wRetidas.clear();
      }
    TPackagesUtil::RemoveTela(cTela);
    for (size_t i = 1; i < wDaPrimeira.size(); ++i) std::remove(wDaPrimeira[i].c_str());
    for (size_t i = 1; i < wDaSegunda.size(); ++i) std::remove(wDaSegunda[i].c_str());
    EXPECT_TRUE(LivrosConferem(b.Conexao())) << prPacote;
    const auto o = OrfaosDocumentos(b.Conexao());
    EXPECT_TRUE(o.empty()) << prPacote << ": " << DescreveOrfaos(o);
    return std::pair{wVisto, RetratoBanco(b.Conexao())};
  };
  const auto [wVistoMemoria, wRetratoMemoria] = wImporta(0);
  // The review's own checks had something to say: the cancelled note taken, the note without a
  // number, the refused file; and the note without a number, imported again, found already stored.
  for (const char* m : {"nota de serviço com situação cancelada/denegada/inutilizada!",
                        "número do documento não informado.", "não pertence a esta empresa",
                        "Nota número: 0, Data emissão: 07/03/2024 - Nota não importada: já lançada na empresa."})
    EXPECT_TRUE(std::any_of(wVistoMemoria.begin(), wVistoMemoria.end(),
                            [&](const std::string& l) { return l.find(m) != std::string::npos; }))
        << m;
  for (int wPacote : {2, 1}) {
    const auto [wVisto, wRetrato] = wImporta(wPacote);
    EXPECT_EQ(wVisto, wVistoMemoria) << wPacote;
    EXPECT_EQ(DiferencasRetrato(wRetratoMemoria, wRetrato), "") << wPacote;
  }
}

// A note the provider wrote without a number (0) beside a numbered one, imported twice into each of
// two companies by every road of the front end: the second run finds both stored and keeps each of
// them once (the screen's run, with nothing else to confirm, tells so), while another provider's
// note without a number that the second company's second run brings is a note of its own; every
// road, entries held in memory or staged in packets, stores the same rows.
TEST(NFSeAbrasfSemNumero, ANoteWithoutANumberImportedAgainIsStoredOnce) {
  enum TCaminho { pTela, pTrabalhador, pAgendador };
  auto wExecuta = [](TCaminho prCaminho, int prPacote = 0) {
    TBancoTeste b;
    PreparaBancoNFSe(b.Conexao(), 4203907, 10);
    RegistraGerentesLeiauteNFSe();
    const TRevisaoNFSeSemTela wRevisao;
    const TPacoteSessao wPacote(prPacote);
    const std::string f = b.Arquivo() + ".semnumero.xml";
    auto wNota = [](const std::string& prNumero, const std::string& prValor, const std::string& prTomador,
                    const std::string& prPrestador = "12345678000195") {
      return "<CompNfse><Nfse><InfNfse><Numero>" + prNumero +
             "</Numero><DataEmissao>2024-03-05</DataEmissao><Servico><Valores><ValorServicos>" + prValor +
             "</ValorServicos><BaseCalculo>" + prValor +
             "</BaseCalculo></Valores><ItemListaServico>0107</ItemListaServico></Servico><PrestadorServico>"
             "<IdentificacaoPrestador><CpfCnpj><Cnpj>" +
             prPrestador +
             "</Cnpj></CpfCnpj></IdentificacaoPrestador><RazaoSocial>P</RazaoSocial></PrestadorServico>"
             "<TomadorServico><IdentificacaoTomador><CpfCnpj><Cnpj>" +
             prTomador + "</Cnpj></CpfCnpj></IdentificacaoTomador></TomadorServico></InfNfse></Nfse></CompNfse>";
    };
    for (auto [wEmp, wTomador] : {std::pair{1, "11222333000181"}, std::pair{2, "44555666000199"}}) {
      for (int i = 0; i < 2; ++i) {
        const bool wNovo = wEmp == 2 && i == 1;
        std::ofstream(f) << "<ConsultarNfseResposta><ListaNfse>" << wNota("0", "150.00", wTomador)
                         << wNota("7", "80.00", wTomador)
                         << (wNovo ? wNota("0", "60.00", wTomador, "11444777000161") : std::string())
                         << "</ListaNfse></ConsultarNfseResposta>";
        TRespondedorRoteiro wRoteiro;
        TInstalaRespondedor wInstala(wRoteiro);
        ImportaNFSeMarco(wEmp, {f}, prCaminho == pTela, prCaminho == pAgendador, prCaminho == pTrabalhador);
        const std::string wDe = std::to_string(wEmp) + "/" + std::to_string(prCaminho) + "/" +
                                std::to_string(prPacote) + "/" + std::to_string(i);
        // The screen's second run tells the user each of the two notes was stored before, once.
        if (prCaminho == pTela && i == 1 && !wNovo) {
          const std::string wLista = wRoteiro.ListasMostradas().empty() ? "" : wRoteiro.ListasMostradas()[0];
          for (const char* n : {"Nota número: 0,", "Nota número: 7,"}) {
            const std::string wLinha =
                std::string(n) + " Data emissão: 05/03/2024 - Nota não importada: já lançada na empresa.";
            const size_t p = wLista.find(wLinha);
            EXPECT_NE(p, std::string::npos) << wDe << ": " << wLista;
            if (p != std::string::npos) {
              EXPECT_EQ(wLista.find(wLinha, p + 1), std::string::npos) << wDe << ": " << wLista;
            }
          }
        }
        EXPECT_TRUE(wRevisao.Retidas().empty()) << wDe << ": " << wRevisao.Retidas().front();
        EXPECT_EQ(b.Conexao()
                      .ValorSQL("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = " + std::to_string(wEmp))
                      .AsInt64Def(),
                  wNovo ? 3 : 2)
            << wDe;
        EXPECT_EQ(b.Conexao()
                      .ValorSQL("select count(*) from OKA_EMP_TMOVSERITENS where BDCODEMP = " + std::to_string(wEmp))
                      .AsInt64Def(),
                  wNovo ? 3 : 2)
            << wDe;
        EXPECT_TRUE(LivrosConferem(b.Conexao())) << wDe;
        const auto o = OrfaosDocumentos(b.Conexao());
        EXPECT_TRUE(o.empty()) << wDe << ": " << DescreveOrfaos(o);
      }
    }
    std::remove(f.c_str());
    // The service entries and what hangs on them (the scheduler's road also keeps its own run log).
    auto wRetrato = RetratoBanco(b.Conexao());
    std::erase_if(wRetrato, [](const auto& t) { return t.first.rfind("OKA_EMP_TMOVSER", 0) != 0; });
    return wRetrato;
  };
  const auto wTela = wExecuta(pTela);
  EXPECT_EQ(DiferencasRetrato(wTela, wExecuta(pTrabalhador)), "");
  EXPECT_EQ(DiferencasRetrato(wTela, wExecuta(pAgendador)), "");
  EXPECT_EQ(DiferencasRetrato(wTela, wExecuta(pTela, 1)), "");
  EXPECT_EQ(DiferencasRetrato(wTela, wExecuta(pAgendador, 1)), "");
}

// Two notes of one file, of different activities and counterparts: one taken without base, rate,
// ISS, withheld flag or IR, then one the company issued to a taker new to the database with all of
// them. Each note takes only the values inside its own elements (never those of the note after it in
// the file), imported by two companies through the front end and its review, each twice: the second
// run stores nothing more, the new taker is registered once, the books agree.
TEST(NFSeAbrasfLeitura, EachNoteOfAFileTakesOnlyTheValuesOfItsOwnElements) {
  TBancoTeste b;
  PreparaBancoNFSe(b.Conexao(), 4203907, 10);
  RegistraGerentesLeiauteNFSe();
  const TRevisaoNFSeSemTela wRevisao;
  const std::string f = b.Arquivo() + ".duasnotas.xml";
  auto wNota = [](const std::string& prNumero, const std::string& prPrestador, const std::string& prTomador,
                  const std::string& prValores, const std::string& prServico) {
    return "<CompNfse><Nfse><InfNfse><Numero>" + prNumero +
           "</Numero><DataEmissao>2024-03-05</DataEmissao><Servico><Valores>" + prValores + "</Valores>" + prServico +
           "</Servico><PrestadorServico><IdentificacaoPrestador><CpfCnpj><Cnpj>" + prPrestador +
           "</Cnpj></CpfCnpj></IdentificacaoPrestador><RazaoSocial>P</RazaoSocial></PrestadorServico><TomadorServico>"
           "<IdentificacaoTomador><CpfCnpj><Cnpj>" +
           prTomador + "</Cnpj></CpfCnpj></IdentificacaoTomador><RazaoSocial>Tomador Novo</RazaoSocial>"
           "</TomadorServico></InfNfse></Nfse></CompNfse>";
  };
  const std::string wLinhas =
      "select s.BDNUMDOCINI || '|' || s.BDTIPLAN || '|' || coalesce(i.BDVLRISSSER, 0) || '|' || coalesce(r.BDISSRET, 0) || "
      "'|' || coalesce(r.BDVLRIR, 0) || '|' || i.BDVLRCONTAB from OKA_EMP_TMOVSER s join "
      "OKA_EMP_TMOVSERITENS i on i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE left join OKA_EMP_TMOVSERRET r on "
      "r.BDCODEMP = s.BDCODEMP and r.BDCHAVE = s.BDCHAVE where s.BDCODEMP = ";
  for (auto [wEmp, wCNPJ] : {std::pair{1, "11222333000181"}, std::pair{2, "44555666000199"}}) {
    std::ofstream(f) << "<ConsultarNfseResposta><ListaNfse>"
                     << wNota("31", "12345678000195", wCNPJ, "<ValorServicos>100.00</ValorServicos>",
                              "<ItemListaServico>0107</ItemListaServico>")
                     << wNota("32", wCNPJ, "98765432000198",
                              "<ValorServicos>300.00</ValorServicos><BaseCalculo>300.00</BaseCalculo><Aliquota>5.00"
                              "</Aliquota><ValorIss>15.00</ValorIss><ValorIssRetido>15.00</ValorIssRetido><ValorIr>4.50"
                              "</ValorIr>",
                              "<IssRetido>1</IssRetido><ItemListaServico>1401</ItemListaServico>")
                     << "</ListaNfse></ConsultarNfseResposta>";
    for (int i = 0; i < 2; ++i) {
      const std::string wDe = std::to_string(wEmp) + "/" + std::to_string(i);
      TRespondedorRoteiro wRoteiro;
      TInstalaRespondedor wInstala(wRoteiro);
      ImportaNFSeMarco(wEmp, {f}, true);
      EXPECT_TRUE(wRevisao.Retidas().empty()) << wDe << ": " << wRevisao.Retidas().front();
      std::vector<std::string> wGravadas;
      b.Conexao().PercorreSQL(wLinhas + std::to_string(wEmp) + " order by s.BDNUMDOCINI",
                              [&](const std::vector<Variant>& l) { wGravadas.push_back(l[0].AsString()); });
      EXPECT_EQ(wGravadas, (std::vector<std::string>{"31|1|0.0000|0.0000|0.0000|100.0000", "32|0|15.0000|15.0000|4.5000|300.0000"})) << wDe;
      EXPECT_EQ(b.Conexao().ValorSQL("select count(*) from TTERCEIRO where BDCGCTER = '98.765.432/0001-98'").AsInt64Def(),
                1)
          << wDe;
      EXPECT_TRUE(LivrosConferem(b.Conexao())) << wDe;
      const auto o = OrfaosDocumentos(b.Conexao());
      EXPECT_TRUE(o.empty()) << wDe << ": " << DescreveOrfaos(o);
    }
  }
  std::remove(f.c_str());
}

// A note stored in February comes back in a file whose first note is of March, a month the company
// has nothing stored of: the February note is found stored (the look for stored notes is asked per
// month, not once for the run) and only the March note is added; imported again, nothing more. The
// second company, of the same notes and nothing stored, stores both. Unattended, as "escrita
// importar nfse" runs; the books agree.
TEST(NFSeAbrasfGravadas, ANoteOfAnotherMonthAlreadyStoredIsFoundWhenTheRunsMonthHasNone) {
  TBancoTeste b;
  PreparaBancoNFSe(b.Conexao(), 4203907, 10);
  RegistraGerentesLeiauteNFSe();
  const std::string f = b.Arquivo() + ".meses.xml";
  auto wNota = [](const std::string& prNumero, const std::string& prData, const std::string& prTomador) {
    return "<CompNfse><Nfse><InfNfse><Numero>" + prNumero + "</Numero><DataEmissao>" + prData +
           "</DataEmissao><Servico><Valores><ValorServicos>120.00</ValorServicos><BaseCalculo>120.00</BaseCalculo>"
           "</Valores><ItemListaServico>0107</ItemListaServico></Servico><PrestadorServico><IdentificacaoPrestador>"
           "<CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj></IdentificacaoPrestador><RazaoSocial>P</RazaoSocial>"
           "</PrestadorServico><TomadorServico><IdentificacaoTomador><CpfCnpj><Cnpj>" +
           prTomador + "</Cnpj></CpfCnpj></IdentificacaoTomador></TomadorServico></InfNfse></Nfse></CompNfse>";
  };
  auto wImporta = [&](int prEmp, const std::string& prNotas) {
    std::ofstream(f) << "<ConsultarNfseResposta><ListaNfse>" << prNotas << "</ListaNfse></ConsultarNfseResposta>";
    TComponent wDono(nullptr);
    auto* i = new TImportacaoNFSe(&wDono, tdNFSe, false, true, false, 0);
    i->FCodEmp = prEmp;
    i->SetDataIni(EncodeDate(2024, 2, 1));
    i->SetDataFim(EncodeDate(2024, 3, 31));
    i->FDiretorioArquivos.push_back({f, nullptr, 0});
    i->IniciaProcesso();
  };
  auto wGravadas = [&](int prEmp) {
    std::vector<std::string> w;
    b.Conexao().PercorreSQL("select BDNUMDOCINI from OKA_EMP_TMOVSER where BDCODEMP = " + std::to_string(prEmp) +
                                " order by BDNUMDOCINI",
                            [&](const std::vector<Variant>& l) { w.push_back(l[0].AsString()); });
    return w;
  };
  wImporta(1, wNota("41", "2024-02-20", "11222333000181"));
  ASSERT_EQ(wGravadas(1), std::vector<std::string>{"41"});
  for (auto [wEmp, wTomador] : {std::pair{1, "11222333000181"}, std::pair{2, "44555666000199"}})
    for (int i = 0; i < 2; ++i) {
      const std::string wDe = std::to_string(wEmp) + "/" + std::to_string(i);
      wImporta(wEmp, wNota("42", "2024-03-05", wTomador) + wNota("41", "2024-02-20", wTomador));
      EXPECT_EQ(wGravadas(wEmp), (std::vector<std::string>{"41", "42"})) << wDe;
      EXPECT_EQ(b.Conexao()
                    .ValorSQL("select count(*) from OKA_EMP_TMOVSERITENS where BDCODEMP = " + std::to_string(wEmp))
                    .AsInt64Def(),
                2)
          << wDe;
      EXPECT_TRUE(LivrosConferem(b.Conexao())) << wDe;
      const auto o = OrfaosDocumentos(b.Conexao());
      EXPECT_TRUE(o.empty()) << wDe << ": " << DescreveOrfaos(o);
    }
  std::remove(f.c_str());
}

TEST_F(NFSeAbrasf, PortoVelhoTakesItsParserWithTheAbrasfFallback) {
  Prepara(1100205);
  TComponent wDono(nullptr);
  auto* m = TImportacaoNFSeAbrasfDBMgr::CreateMgr(&wDono);
  m->Inicializa();
  m->SetCodEmp(1);
  m->SetTipoISS(10);
  m->setTipoImportacaoAutomatica(tiaTrovo);
  m->FTipoImportacaoAutomatica = tiaTrovo;
  TListaArquivosNFSe wArquivos;
  m->SetListaArquivos(&wArquivos);
  m->Execute();
  auto* p = dynamic_cast<TObjNFSeImport_PortoVelho*>(m->GetObjNFSeImport());
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(m->ComParser());
  EXPECT_TRUE(p->FTentar_Abrasf_Padrao);
  EXPECT_EQ(p->FCodIBGE, 1100205);
  EXPECT_FALSE(p->FValoresNotaCancelada);
}


// A participant new to the database is registered from its own part of the note: the provider of a
// note the company took, with every piece of its address and contact and nothing of the taker's
// (the company's, which gives its own). A second note of the same provider and the same files
// again register it no more.
TEST_F(NFSeAbrasf, ANewParticipantIsRegisteredFromItsOwnPartOfTheNote) {
  Prepara(4203907);
  RegistraGerentesLeiauteNFSe();
  auto Parte = [](const char* prTag, const char* prDoc, const char* prNome, const char* prLetra) {
    const std::string l(prLetra);
    return std::string("<") + prTag + "><Identificacao" + prTag + "><CpfCnpj>" + prDoc +
           "</CpfCnpj><InscricaoMunicipal>IM" + l + "</InscricaoMunicipal></Identificacao" + prTag + "><RazaoSocial>" +
           prNome + "</RazaoSocial><Endereco><Endereco>Rua " + l + "</Endereco><Numero>1" + l + "</Numero><Complemento>Sala " +
           l + "</Complemento><Bairro>Bairro " + l + "</Bairro><CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf><Cep>0131010" +
           l + "</Cep></Endereco><Contato><Email>" + l + "@parte.com.br</Email></Contato></" + prTag + ">";
  };
  auto Arquivo = [&](const std::string& prNome, const std::string& prNumero, const std::string& prPrestador,
                     const std::string& prTomador) {
    const std::string f = FBanco.Arquivo() + "." + prNome + ".xml";
    std::ofstream(f) << "<CompNfse><Nfse><InfNfse><Numero>" << prNumero
                     << "</Numero><DataEmissao>2024-03-05</DataEmissao><Servico><Valores><ValorServicos>100.00"
                        "</ValorServicos></Valores><ItemListaServico>0107</ItemListaServico></Servico>"
                     << prPrestador << prTomador << "</InfNfse></Nfse></CompNfse>";
    FArquivos.push_back(f);
    return f;
  };
  const std::string wEmpresaT =
      "<TomadorServico><IdentificacaoTomador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj></IdentificacaoTomador>"
      "</TomadorServico>";
  const std::string wPrestador = Parte("PrestadorServico", "<Cnpj>12345678000195</Cnpj>", "Prestador Novo Servicos", "P");
  const std::vector<std::string> wArquivos{Arquivo("tomada", "61", wPrestador, wEmpresaT),
                                           Arquivo("outra", "63", wPrestador, wEmpresaT)};
  const char* cColunas =
      "BDNOMETER, BDAPELIDOTER, BDIMTER, BDENDTER, BDNUMTER, BDCOMPTER, BDBAITER, BDCEPTER, BDEMAILTER, BDCODCID";
  const std::vector<std::string> cEsperada{"Prestador Novo Servicos", "Prestador Novo Servi", "IMP", "Rua P", "1P",
                                           "Sala P", "Bairro P", "0131010P", "P@parte.com.br", "3550308"};
  TComponent wDono(nullptr);
  auto* f = FrenteMarco(wDono, 1, wArquivos, false);
  for (int wRodada = 1; wRodada <= 2; ++wRodada) {
    f->GetInconsistencias()->Clear();
    f->IniciaProcesso();
    EXPECT_EQ(Con().ValorSQL("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 1").AsInt64Def(), 2) << wRodada;
    const auto q =
        Con().ConsultaSQL(std::string("select ") + cColunas + " from TTERCEIRO where BDCGCTER = '12.345.678/0001-95'");
    ASSERT_EQ(q.size(), 1u) << wRodada;
    std::vector<std::string> wLinha;
    for (const Variant& v : q[0]) wLinha.push_back(v.IsNull() ? "-" : Trim(v.AsString()));
    EXPECT_EQ(wLinha, cEsperada) << wRodada;
    // Both headers name it.
    EXPECT_EQ(Con()
                  .ValorSQL("select count(*) from OKA_EMP_TMOVSER s join TTERCEIRO t on t.BDCODTER = s.BDCODTER "
                            "where s.BDCODEMP = 1 and t.BDCGCTER = '12.345.678/0001-95'")
                  .AsInt64Def(),
              2)
        << wRodada;
    EXPECT_TRUE(LivrosConferem(Con()));
    const auto o = OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
  }
}

// A note issued by company 1 or taken by it, its counterpart not registered (with its name, without
// it, or without any document, when the screen's participant takes the note), unattended or through
// the review, held in memory or staged in packets: the first run stores it, a second run over the
// same files tells it is stored and changes no row; the same number with another counterpart is
// another note.
TEST(NFSeAbrasfSessao, ANoteStoredOnceIsToldStoredOnTheNextRunWhateverItsParticipant) {
  struct TCaso {
    const char* Nome;
    bool Emitida, ComNome;
    int Pacote;
    bool Tela = false, SemDocumento = false;
  };
  for (const TCaso& c : {TCaso{"emitida", true, true, 0}, TCaso{"emitida, pacotes", true, true, 2},
                         TCaso{"tomada", false, true, 0}, TCaso{"tomada, pacotes", false, true, 2},
                         TCaso{"emitida, sem nome", true, false, 0}, TCaso{"emitida, sem nome, pacotes", true, false, 2},
                         TCaso{"tomada, sem nome", false, false, 0}, TCaso{"emitida, tela", true, true, 0, true},
                         TCaso{"emitida, tela, pacotes", true, true, 2, true}, TCaso{"tomada, tela", false, true, 0, true},
                         TCaso{"emitida, sem nome, tela", true, false, 0, true},
                         TCaso{"emitida, sem documento", true, true, 0, false, true},
                         TCaso{"emitida, sem documento, pacotes", true, true, 2, false, true},
                         TCaso{"emitida, sem documento, tela", true, true, 0, true, true}}) {
    TBancoTeste b;
    TConexaoBanco& k = b.Conexao();
    PreparaBancoNFSe(k, 4203907, 10);
    RegistraGerentesLeiauteNFSe();
    const TPacoteSessao wPacote(c.Pacote);
    std::optional<TRevisaoNFSeSemTela> wRevisao;
    if (c.Tela) wRevisao.emplace();
    auto wNota = [&](const std::string& prNome, const std::string& prOutro) {
      const std::string wEmpresa = "11222333000181";
      const std::string f = b.Arquivo() + "." + prNome + ".xml";
      std::ofstream(f) << "<CompNfse><Nfse><InfNfse><Numero>77</Numero><DataEmissao>2024-03-05</DataEmissao>"
                          "<Servico><Valores><ValorServicos>150.00</ValorServicos><BaseCalculo>150.00</BaseCalculo>"
                          "</Valores><ItemListaServico>0107</ItemListaServico></Servico><PrestadorServico>"
                          "<IdentificacaoPrestador><CpfCnpj><Cnpj>"
                       << (c.Emitida ? wEmpresa : prOutro)
                       << "</Cnpj></CpfCnpj></IdentificacaoPrestador>"
                       << (c.ComNome || c.Emitida ? "<RazaoSocial>P</RazaoSocial>" : "")
                       << "</PrestadorServico><TomadorServico>"
                       << (c.SemDocumento ? std::string()
                                          : "<IdentificacaoTomador><CpfCnpj><Cnpj>" + (c.Emitida ? prOutro : wEmpresa) +
                                                "</Cnpj></CpfCnpj></IdentificacaoTomador>")
                       << (c.ComNome || !c.Emitida ? "<RazaoSocial>T</RazaoSocial>" : "")
                       << "</TomadorServico></InfNfse></Nfse></CompNfse>";
      return f;
    };
    const std::vector<std::string> wArquivos{wNota("a", "98765432000198")};
    auto wCabecalhos = [&](int prEmp) {
      return k.ValorSQL("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = " + std::to_string(prEmp)).AsInt64Def();
    };
    auto wRodada = [&](int prEmp, const std::vector<std::string>& prArquivos) {
      TComponent wDono(nullptr);
      TRespondedorRoteiro wRoteiro;
      TInstalaRespondedor wInstala(wRoteiro);
      auto* f = FrenteMarco(wDono, prEmp, prArquivos, c.Tela);
      f->IniciaProcesso();
      EXPECT_TRUE(LivrosConferem(k)) << c.Nome;
      const auto o = OrfaosDocumentos(k);
      EXPECT_TRUE(o.empty()) << c.Nome << ": " << DescreveOrfaos(o);
    };
    wRodada(1, wArquivos);
    ASSERT_EQ(wCabecalhos(1), 1) << c.Nome;
    const auto wAntes = RetratoBanco(k);
    wRodada(1, wArquivos);
    EXPECT_EQ(DiferencasRetrato(wAntes, RetratoBanco(k)), "") << c.Nome;
    // Another taker (or provider) of the same number is another note.
    const std::vector<std::string> wOutra{wNota("b", "11444777000161")};
    wRodada(1, wOutra);
    const int64_t wDepois = c.SemDocumento ? 1 : 2;  // without a document it is the same note
    EXPECT_EQ(wCabecalhos(1), wDepois) << c.Nome;
    wRodada(1, wOutra);
    EXPECT_EQ(wCabecalhos(1), wDepois) << c.Nome;
    // Company 2's runs of the same file keep to its own rows: company 1's notes neither stop its
    // import nor change.
    wRodada(2, wArquivos);
    const int64_t wEmpresa2 = wCabecalhos(2);
    wRodada(2, wArquivos);
    EXPECT_EQ(wCabecalhos(2), wEmpresa2) << c.Nome;
    EXPECT_EQ(wCabecalhos(1), wDepois) << c.Nome;
    for (const auto& a : {wArquivos[0], wOutra[0]}) std::remove(a.c_str());
  }
}

}  // namespace ImportacaoNFSeAbrasfTest_
}  // namespace escrita::teste
