// The print holders of electronic fiscal documents: each holder creates on its owner the empty
// datasets of its layouts (names in order, field names, types and sizes checked against rows
// written out here, not read back from the unit's tables), the layouts meant to be alike are
// alike, a dataset freed by its owner first is not freed again, the BP-e payments dataset the
// host assigns is freed with the holder, the NF-e stub summary keeps cents and is rewritten, not
// appended, on a second run, and the access key is grouped by four digits.

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "import/nfe/uDFeEstruturaBase.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/SysUtils.h"

using namespace escrita;

namespace DFeEstruturaTest_ {

struct CampoEsperado {
  const char* Nome;
  TFieldType Tipo;
  int Tamanho;
};

// A dataset as the layout gives it: name, field count, first and last field.
struct DataSetEsperado {
  const char* Nome;
  int Campos;
  CampoEsperado Primeiro;
  CampoEsperado Ultimo;
};

const std::vector<DataSetEsperado> cNFe = {
    {"Identificacao", 23, {"Id", ftString, 44}, {"URL", ftString, 255}},
    {"Emitente", 23, {"CNPJ", ftString, 18}, {"Imagem", ftString, 255}},
    {"Destinatario", 15, {"CNPJCPF", ftString, 18}, {"Consumidor", ftString, 150}},
    {"DadosProdutos", 41, {"CProd", ftString, 60}, {"ValorAcrescimos", ftString, 18}},
    {"Parametros", 26, {"poscanhoto", ftString, 1}, {"ImprimeDescAcrescItem", ftInteger, 0}},
    {"Duplicatas", 4, {"NDup", ftString, 60}, {"ChaveNFe", ftString, 50}},
    {"CalculoImposto", 25, {"VBC", ftFloat, 0}, {"VImpImport", ftFloat, 0}},
    {"Transportador", 7, {"ModFrete", ftString, 14}, {"UF", ftString, 2}},
    {"Veiculo", 3, {"PLACA", ftString, 8}, {"RNTC", ftString, 20}},
    {"Volumes", 6, {"QVol", ftFloat, 0}, {"PesoB", ftFloat, 0}},
    {"Eventos", 21, {"DescricaoTipoEvento", ftString, 150}, {"xCorrecao", ftBlob, 0}},
    {"ISSQN", 3, {"vSERV", ftFloat, 0}, {"vISS", ftFloat, 0}},
    {"Fatura", 6, {"iForma", ftInteger, 0}, {"vLiq", ftFloat, 0}},
    {"LocalRetirada", 8, {"CNPJ", ftString, 18}, {"UF", ftString, 2}},
    {"LocalEntrega", 8, {"CNPJ", ftString, 18}, {"UF", ftString, 2}},
    {"InformacoesAdicionais", 2, {"OBS", ftString, 255}, {"LinhasOBS", ftInteger, 0}},
    {"Pagamento", 6, {"ChaveNFe", ftString, 50}, {"cAut", ftString, 20}},
    {"Inutilizacao", 16, {"ID", ftString, 44}, {"dhRecbto", ftDateTime, 0}},
};

const std::vector<DataSetEsperado> cCTe = {
    {"Identificacao", 34, {"Versao", ftString, 4}, {"refCTE", ftString, 44}},
    {"Emitente", 21, {"CNPJ", ftString, 18}, {"LogoCarregado", ftBlob, 0}},
    {"Destinatario", 15, {"CNPJCPF", ftString, 18}, {"ISUF", ftString, 9}},
    {"DadosNotasFiscais", 5, {"tpDoc", ftString, 5}, {"NotaFiscal", ftString, 9}},
    {"Parametros", 14, {"Mensagem0", ftString, 60}, {"LinhasPorPagina", ftInteger, 0}},
    {"InformacoesAdicionais", 6, {"OBS", ftString, 255}, {"Fluxo_xRota", ftString, 15}},
    {"Volumes", 8, {"Produto", ftString, 100}, {"QVol", ftFloat, 0}},
    {"Tomador", 15, {"CNPJ", ftString, 18}, {"XPais", ftString, 60}},
    {"Expedidor", 18, {"CNPJ", ftString, 18}, {"CRT", ftString, 1}},
    {"Recebedor", 18, {"CNPJ", ftString, 18}, {"CRT", ftString, 1}},
    {"Remetente", 18, {"CNPJ", ftString, 18}, {"CRT", ftString, 1}},
    {"CalculoImposto", 8, {"TXTSITTRIB", ftString, 60}, {"vIndSN", ftInteger, 0}},
    {"ComponentesPrestacao", 4, {"Nome", ftString, 60}, {"TotalReceber", ftFloat, 0}},
    {"Seguro", 4, {"RESPONSAVEL", ftString, 60}, {"NUMEROAVERBACAO", ftString, 60}},
    {"ModalRodoviario", 5, {"RNTRC", ftString, 60}, {"LACRES", ftString, 255}},
    {"ModalAereo", 14, {"nMinu", ftInteger, 0}, {"xRota", ftString, 15}},
    {"MultiModal", 2, {"COTM", ftString, 20}, {"indNegociavel", ftString, 1}},
    {"ModalAquaviario", 13, {"vPrest", ftFloat, 0}, {"xBalsa", ftString, 190}},
    {"RodoVeiculos", 4, {"tpVeic", ftString, 10}, {"RNTRC", ftString, 8}},
    {"RodoValePedagio", 4, {"CNPJPg", ftString, 18}, {"vValePed", ftFloat, 0}},
    {"RodoMotorista", 2, {"xNome", ftString, 60}, {"CPF", ftString, 11}},
    {"DocAnterior", 9, {"CNPJCPF", ftString, 18}, {"Chave", ftString, 44}},
    {"AnuladoComple", 1, {"Chave", ftString, 44}, {"Chave", ftString, 44}},
    {"Eventos", 24, {"DescricaoTipoEvento", ftString, 150}, {"nroItemAlterado", ftInteger, 0}},
};

// Pag is not created: the host assigns it.
const std::vector<DataSetEsperado> cBPe = {
    {"Agencia", 7, {"CNPJ", ftString, 18}, {"UF", ftString, 2}},
    {"Emitente", 8, {"CNPJ", ftString, 18}, {"UF", ftString, 2}},
    {"InfPassagem", 7, {"xNome", ftString, 60}, {"Plataforma", ftString, 20}},
    {"Ide", 5, {"UFIni", ftString, 2}, {"DataEmi", ftString, 10}},
    {"InfViagem", 3, {"Prefixo", ftString, 3}, {"tpServico", ftString, 20}},
    {"InfValorBPe", 4, {"vBP", ftFloat, 0}, {"vTarifa", ftFloat, 0}},
    {"Parametros", 1, {"URL", ftString, 255}, {"URL", ftString, 255}},
    {"InfBpe", 1, {"ChaveBPe", ftString, 44}, {"ChaveBPe", ftString, 44}},
    {"InfAdic", 2, {"infCpl", ftString, 2}, {"infAdFisco", ftString, 2}},
    {"Imp", 1, {"infAdFisco", ftString, 100}, {"infAdFisco", ftString, 100}},
};

const std::vector<DataSetEsperado> cNF3e = {
    {"Emitente", 8, {"CNPJ", ftString, 18}, {"UF", ftString, 2}},
    {"Destinatario", 18, {"Nome", ftString, 60}, {"ProxLeitura", ftString, 10}},
    {"Identificacao", 6, {"NrDoc", ftInteger, 0}, {"ProtocoloAut", ftString, 20}},
    {"Itens", 6, {"Prod", ftString, 120}, {"Devolucao", ftBoolean, 0}},
    {"Tributos", 6, {"BaseICMS", ftFloat, 0}, {"VlrCofins", ftFloat, 0}},
    {"Acesso", 1, {"ChaveNF3e", ftString, 44}, {"ChaveNF3e", ftString, 44}},
};

// Datasets of a holder in the order its fields are numbered (Pag of the BP-e skipped when empty).
template <class TEstrutura>
std::vector<TClientDataSet*> DataSetsDe(const TEstrutura& prEstrutura) {
  std::vector<TClientDataSet*> w;
  for (int i = 0; i < TEstrutura::cdsQuantidade; ++i)
    if (TClientDataSet* d = prEstrutura.DataSet(static_cast<typename TEstrutura::TCds>(i))) w.push_back(d);
  return w;
}

void ConfereCampo(const TClientDataSet& prCds, int prIndice, const CampoEsperado& prEsperado) {
  SCOPED_TRACE(prCds.Name() + " campo " + std::to_string(prIndice + 1));
  ASSERT_LT(prIndice, prCds.FieldCount());
  EXPECT_EQ(prEsperado.Nome, prCds.FieldName(prIndice));
  EXPECT_EQ(prEsperado.Tipo, prCds.FieldType(prIndice));
  EXPECT_EQ(prEsperado.Tamanho, prCds.FieldSize(prIndice));
}

// Each dataset exists, is created on the owner in the layout order, open, empty, without change
// log, with the field count and the first and last fields of its layout.
void ConfereLayouts(const TComponent& prDono, const std::vector<TClientDataSet*>& prDataSets,
                    const std::vector<DataSetEsperado>& prEsperados) {
  ASSERT_EQ(prEsperados.size(), prDataSets.size());
  ASSERT_EQ(static_cast<int>(prEsperados.size()), prDono.ComponentCount());
  for (size_t i = 0; i < prEsperados.size(); ++i) {
    const DataSetEsperado& e = prEsperados[i];
    SCOPED_TRACE(e.Nome);
    TClientDataSet* d = prDataSets[i];
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(std::string("cds") + e.Nome, d->Name());
    EXPECT_EQ(&prDono, d->Owner());
    EXPECT_EQ(d, prDono.Components(static_cast<int>(i))) << "created out of order";
    EXPECT_TRUE(d->Active());
    EXPECT_EQ(0, d->RecordCount());
    EXPECT_FALSE(d->LogChanges());
    ASSERT_EQ(e.Campos, d->FieldCount());
    ConfereCampo(*d, 0, e.Primeiro);
    ConfereCampo(*d, e.Campos - 1, e.Ultimo);
  }
}

TEST(DFeEstrutura, CadaHolderCriaNoDonoOsDataSetsDeSeuLayout) {
  TComponent wDonoNFe(nullptr), wDonoCTe(nullptr), wDonoBPe(nullptr), wDonoNF3e(nullptr);
  TDFeNFeNFCeEstrutura wNFe(&wDonoNFe);
  TDFeCTeEstrutura wCTe(&wDonoCTe);
  TDFeBPeEstrutura wBPe(&wDonoBPe);
  TDFeNF3eEstrutura wNF3e(&wDonoNF3e);
  {
    SCOPED_TRACE("NF-e");
    ConfereLayouts(wDonoNFe, DataSetsDe(wNFe), cNFe);
  }
  {
    SCOPED_TRACE("CT-e");
    ConfereLayouts(wDonoCTe, DataSetsDe(wCTe), cCTe);
  }
  {
    SCOPED_TRACE("BP-e");
    ConfereLayouts(wDonoBPe, DataSetsDe(wBPe), cBPe);
  }
  {
    SCOPED_TRACE("NF3e");
    ConfereLayouts(wDonoNF3e, DataSetsDe(wNF3e), cNF3e);
  }
  EXPECT_EQ(nullptr, wBPe.Pag());
  EXPECT_EQ(&wDonoNFe, wNFe.Owner());

  // Fields inside the layouts, one of each kind that is easy to get wrong.
  struct Amostra {
    const TComponent* Dono;
    const char* DataSet;
    int Posicao;  // 1-based
    CampoEsperado Campo;
  };
  const Amostra cAmostras[] = {
      {&wDonoNFe, "Identificacao", 7, {"Mod_", ftString, 2}},
      {&wDonoNFe, "Emitente", 20, {"ResumoCanhoto", ftString, 200}},
      {&wDonoNFe, "Emitente", 22, {"LogoCarregado", ftBlob, 0}},
      {&wDonoNFe, "Destinatario", 14, {"IE", ftString, 18}},
      {&wDonoNFe, "DadosProdutos", 9, {"VUnCom", ftFloat, 0}},
      {&wDonoNFe, "DadosProdutos", 10, {"VProd", ftString, 18}},
      {&wDonoNFe, "DadosProdutos", 34, {"dFab", ftDateTime, 0}},
      {&wDonoNFe, "Parametros", 17, {"sDisplayFormat", ftString, 25}},
      {&wDonoNFe, "Parametros", 23, {"QrCodeCarregado", ftGraphic, 1000}},
      {&wDonoNFe, "CalculoImposto", 21, {"QtdeItens", ftInteger, 0}},
      {&wDonoNFe, "Eventos", 19, {"xJust", ftBlob, 0}},
      {&wDonoNFe, "Inutilizacao", 4, {"Modelo", ftInteger, 0}},
      {&wDonoCTe, "ModalAereo", 3, {"dPrevAereo", ftDateTime, 0}},
      {&wDonoCTe, "ModalAereo", 8, {"vTar", ftCurrency, 0}},
      {&wDonoCTe, "Tomador", 2, {"IE", ftString, 20}},
      {&wDonoCTe, "Tomador", 6, {"XLgr", ftString, 255}},
      {&wDonoCTe, "Expedidor", 4, {"XLgr", ftString, 60}},
      {&wDonoCTe, "Expedidor", 17, {"IEST", ftString, 20}},
      {&wDonoBPe, "Emitente", 3, {"IE", ftString, 60}},
      {&wDonoBPe, "InfAdic", 1, {"infCpl", ftString, 2}},
      {&wDonoBPe, "Imp", 1, {"infAdFisco", ftString, 100}},
      {&wDonoNF3e, "Destinatario", 13, {"Consumo", ftFloat, 0}},
      {&wDonoNF3e, "Identificacao", 1, {"NrDoc", ftInteger, 0}},
      {&wDonoNF3e, "Itens", 6, {"Devolucao", ftBoolean, 0}},
  };
  for (const Amostra& a : cAmostras) {
    auto* d = dynamic_cast<TClientDataSet*>(a.Dono->FindComponent(std::string("cds") + a.DataSet));
    ASSERT_NE(nullptr, d) << a.DataSet;
    ConfereCampo(*d, a.Posicao - 1, a.Campo);
  }
}

std::vector<std::tuple<std::string, TFieldType, int>> Layout(const TClientDataSet& prCds) {
  std::vector<std::tuple<std::string, TFieldType, int>> w;
  for (int i = 0; i < prCds.FieldCount(); ++i) w.emplace_back(prCds.FieldName(i), prCds.FieldType(i), prCds.FieldSize(i));
  return w;
}

TEST(DFeEstrutura, LayoutsIguaisSaoIguaisEOTomadorDifere) {
  TComponent wDono(nullptr);
  TDFeNFeNFCeEstrutura wNFe(&wDono);
  TDFeCTeEstrutura wCTe(&wDono);
  TDFeBPeEstrutura wBPe(&wDono);
  TDFeNF3eEstrutura wNF3e(&wDono);
  EXPECT_EQ(Layout(*wNFe.LocalRetirada()), Layout(*wNFe.LocalEntrega()));
  EXPECT_NE(wNFe.LocalRetirada(), wNFe.LocalEntrega());
  EXPECT_EQ(Layout(*wCTe.Expedidor()), Layout(*wCTe.Recebedor()));
  EXPECT_EQ(Layout(*wCTe.Expedidor()), Layout(*wCTe.Remetente()));
  EXPECT_EQ(Layout(*wBPe.Emitente()), Layout(*wNF3e.Emitente()));

  const TClientDataSet& wTomador = *wCTe.Tomador();
  for (const char* c : {"IM", "IEST", "CRT"}) {
    EXPECT_TRUE(wCTe.Expedidor()->TemCampo(c)) << c;
    EXPECT_FALSE(wTomador.TemCampo(c)) << c;
  }

  // Of all holders, one currency field and one boolean field.
  std::vector<std::string> wMoeda, wLogico;
  std::vector<TClientDataSet*> wTodos;
  for (auto v : {DataSetsDe(wNFe), DataSetsDe(wCTe), DataSetsDe(wBPe), DataSetsDe(wNF3e)})
    wTodos.insert(wTodos.end(), v.begin(), v.end());
  for (TClientDataSet* d : wTodos)
    for (int i = 0; i < d->FieldCount(); ++i) {
      if (d->FieldType(i) == ftCurrency) wMoeda.push_back(d->Name() + "." + d->FieldName(i));
      if (d->FieldType(i) == ftBoolean) wLogico.push_back(d->Name() + "." + d->FieldName(i));
    }
  EXPECT_EQ(std::vector<std::string>{"cdsModalAereo.vTar"}, wMoeda);
  EXPECT_EQ(std::vector<std::string>{"cdsItens.Devolucao"}, wLogico);

  // The datasets take rows as the host writes them; names are found whatever their case.
  TClientDataSet& wAereo = *wCTe.ModalAereo();
  wAereo.Append();
  wAereo.SetValue("VTAR", Variant(Currency::Parse("1234,5678")));
  wAereo.SetValue("nMinu", Variant(7));
  wAereo.Post();
  EXPECT_EQ("1234,5678", wAereo.AsCurrency("vTar").ToString());
  EXPECT_EQ(7, wAereo.AsInteger("NMINU"));
}

TEST(DFeEstrutura, OHolderLiberaSoOQueGuardaEUmaVezSo) {
  TComponent wDono(nullptr);
  auto wNFe = std::make_unique<TDFeNFeNFCeEstrutura>(&wDono);
  {
    TDFeCTeEstrutura wCTe(&wDono);
    EXPECT_EQ(18 + 24, wDono.ComponentCount());
  }
  // The CT-e holder freed its own datasets and left the NF-e ones.
  EXPECT_EQ(18, wDono.ComponentCount());
  EXPECT_EQ(&wDono, wNFe->Emitente()->Owner());
  wNFe.reset();
  EXPECT_EQ(0, wDono.ComponentCount());

  // The owner freed first: the holder forgets its datasets and its destructor frees nothing again.
  auto wDonoCurto = std::make_unique<TComponent>(nullptr);
  auto wNF3e = std::make_unique<TDFeNF3eEstrutura>(wDonoCurto.get());
  wDonoCurto.reset();
  EXPECT_TRUE(DataSetsDe(*wNF3e).empty());
  wNF3e.reset();

  // BP-e: Pag stays empty until the host assigns one; then it is freed with the others.
  {
    TDFeBPeEstrutura wVazio(&wDono);
    EXPECT_EQ(nullptr, wVazio.Pag());
  }
  EXPECT_EQ(0, wDono.ComponentCount());
  {
    TDFeBPeEstrutura wBPe(&wDono);
    auto* wPag = new TClientDataSet(&wDono);
    wPag->AddFieldDef("tPag", ftString, 2);
    wPag->CreateDataSet();
    wBPe.SetPag(wPag);
    EXPECT_EQ(wPag, wBPe.Pag());
    EXPECT_EQ(11, wDono.ComponentCount());
  }
  EXPECT_EQ(0, wDono.ComponentCount());
  {
    // A Pag the host frees itself is forgotten.
    TDFeBPeEstrutura wBPe(&wDono);
    auto* wPag = new TClientDataSet(&wDono);
    wBPe.SetPag(wPag);
    delete wPag;
    EXPECT_EQ(nullptr, wBPe.Pag());
  }
  EXPECT_EQ(0, wDono.ComponentCount());
  {
    // A dataset replaced by the host's stays with its owner; the new one is freed with the holder.
    TComponent wOutroDono(nullptr);
    TDFeBPeEstrutura wBPe(&wDono);
    TClientDataSet* wAntigo = wBPe.Imp();
    auto* wNovo = new TClientDataSet(&wOutroDono);
    wBPe.SetDataSet(TDFeBPeEstrutura::cdsImp, wNovo);
    EXPECT_EQ(wNovo, wBPe.Imp());
    {
      TDFeBPeEstrutura wOutro(&wOutroDono);
      EXPECT_EQ(11, wOutroDono.ComponentCount());
    }
    EXPECT_EQ(1, wOutroDono.ComponentCount());
    EXPECT_EQ(wAntigo, wDono.FindComponent("cdsImp"));
  }
  // The replaced one is still the owner's, freed with it.
  EXPECT_EQ(1, wDono.ComponentCount());
}

// A note filled as the host fills it before printing.
void PreencheNota(TDFeNFeNFCeEstrutura& prNFe, double prVNF) {
  TClientDataSet& wIde = *prNFe.Identificacao();
  wIde.Append();
  wIde.SetValue("DEmi", Variant(std::string("01/12/2026 10:15:00")));
  wIde.SetValue("Id", Variant(std::string("41261212345678000190550010000012341000012345")));
  wIde.Post();
  TClientDataSet& wEmit = *prNFe.Emitente();
  wEmit.Append();
  wEmit.SetValue("CNPJ", Variant(std::string("12.345.678/0001-90")));
  wEmit.SetValue("XNome", Variant(std::string("Distribuidora Araucária Ltda")));
  wEmit.Post();
  TClientDataSet& wTot = *prNFe.CalculoImposto();
  wTot.Append();
  wTot.SetValue("VNF", Variant(prVNF));
  wTot.Post();
  TClientDataSet& wDest = *prNFe.Destinatario();
  for (const char* wNome : {"Mercado São João Ltda", "Comercial Boa Vista Ltda"}) {
    wDest.Append();
    wDest.SetValue("XNome", Variant(std::string(wNome)));
    wDest.SetValue("XLgr", Variant(std::string("Rua das Flores")));
    wDest.SetValue("Nro", Variant(std::string("120")));
    wDest.SetValue("XCpl", Variant(std::string(" sala 3")));
    wDest.SetValue("XBairro", Variant(std::string("Centro")));
    wDest.SetValue("XMun", Variant(std::string("Curitiba")));
    wDest.SetValue("UF", Variant(std::string("PR")));
    wDest.Post();
  }
}

TEST(DFeEstrutura, ResumoDoCanhotoComCentavosDaLinhaAtual) {
  struct Caso {
    double VNF;
    const char* Texto;
  };
  for (const Caso& c : {Caso{1234.56, "1.234,56"}, Caso{1234.565, "1.234,57"}, Caso{0.1 + 0.2, "0,30"},
                        Caso{1000000.0, "1.000.000,00"}, Caso{7.0, "7,00"}}) {
    SCOPED_TRACE(c.Texto);
    TComponent wDono(nullptr);
    TDFeNFeNFCeEstrutura wNFe(&wDono);
    PreencheNota(wNFe, c.VNF);
    const std::string wEsperado = std::string("EMISSÃO: 01/12/2026 10:15:00 VALOR TOTAL: R$ ") + c.Texto +
                                  " DESTINATÁRIO: Comercial Boa Vista Ltda - Rua das Flores, 120 sala 3 Centro Curitiba-PR";
    wNFe.pGeraMensagensFinais();
    EXPECT_EQ(wEsperado, wNFe.Emitente()->AsString("ResumoCanhoto"));
    // A second run rewrites the stub of the same row.
    wNFe.pGeraMensagensFinais();
    EXPECT_EQ(1, wNFe.Emitente()->RecordCount());
    EXPECT_EQ(wEsperado, wNFe.Emitente()->AsString("ResumoCanhoto"));
    EXPECT_EQ("Distribuidora Araucária Ltda", wNFe.Emitente()->AsString("XNome"));
  }

  // Every value comes from the current row of its dataset.
  TComponent wDono(nullptr);
  TDFeNFeNFCeEstrutura wNFe(&wDono);
  PreencheNota(wNFe, 10.0);
  wNFe.Destinatario()->First();
  wNFe.pGeraMensagensFinais();
  EXPECT_NE(std::string::npos, wNFe.Emitente()->AsString("ResumoCanhoto").find("DESTINATÁRIO: Mercado São João Ltda - "));
}

TEST(DFeEstrutura, ResumoDoCanhotoSemDestinatarioESemEmitente) {
  TComponent wDono(nullptr);
  TDFeNFeNFCeEstrutura wNFe(&wDono);
  // Without an issuer row there is no row to write on: a clear error, no row appended.
  EXPECT_THROW(wNFe.pGeraMensagensFinais(), Exception);
  EXPECT_EQ(0, wNFe.Emitente()->RecordCount());

  wNFe.Identificacao()->Append();
  wNFe.Identificacao()->SetValue("DEmi", Variant(std::string("2026-12-01")));
  wNFe.Identificacao()->Post();
  wNFe.Emitente()->Append();
  wNFe.Emitente()->Post();
  wNFe.pGeraMensagensFinais();
  EXPECT_EQ("EMISSÃO: 2026-12-01 VALOR TOTAL: R$ 0,00 DESTINATÁRIO:  - ,   -", wNFe.Emitente()->AsString("ResumoCanhoto"));

  // A dataset the host took away is a clear error, not a crash.
  TClientDataSet* wDest = wNFe.Destinatario();
  wNFe.SetDataSet(TDFeNFeNFCeEstrutura::cdsDestinatario, nullptr);
  EXPECT_THROW(wNFe.pGeraMensagensFinais(), Exception);
  wNFe.SetDataSet(TDFeNFeNFCeEstrutura::cdsDestinatario, wDest);
}

TEST(DFeEstrutura, ChaveDeAcessoEmGruposDeQuatro) {
  struct Caso {
    const char* Chave;
    const char* Formatada;
  };
  const Caso cCasos[] = {
      {"12.345", "1234-5"},
      {"", ""},
      {"sem dígitos - ./", ""},
      {"1234", "1234"},
      {"12345678", "1234-5678"},
      {"41261212345678000190550010000012341000012345", "4126-1212-3456-7800-0190-5500-1000-0012-3410-0001-2345"},
      {"41.2612.12345678000190-55-001.000001234.1000012345", "4126-1212-3456-7800-0190-5500-1000-0012-3410-0001-2345"},
      {"4126 1212 3456 7800 0190 5500 1000 0012 3410 0001 2345", "4126-1212-3456-7800-0190-5500-1000-0012-3410-0001-2345"},
  };
  for (const Caso& c : cCasos) EXPECT_EQ(c.Formatada, fFormataChaveDeAcesso(c.Chave)) << c.Chave;
}

}  // namespace DFeEstruturaTest_
