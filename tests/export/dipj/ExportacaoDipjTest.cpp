// The DIPJ export as the host's screen runs it: the whole file of a company with branches and an
// IPI worksheet, checked against the layout's structure; the answers of R01; the Brisa merges; the
// partners; the accounting integration's lines and problems; failures that leave no file.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/dipj/uExportacaoDIPJDBMGR.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaDipj.h"
#include "support/NFeTeste.h"
#include "support/OrfaosDocumentos.h"
#include "support/PastaTemporaria.h"

using namespace escrita;

namespace ExportacaoDipjTest_ {

// An accounting integration that records its inputs and answers the lines and problems it is given.
struct TIntegracaoGravadora : TIntegracaoDIPJ {
  std::vector<std::string> FLinhas;
  std::unique_ptr<TInconsistencias_KVT> FLista = std::make_unique<TInconsistencias_KVT>(nullptr);
  void Executar(bool, bool) override {}
  const std::vector<std::string>& GetArquivoExportar() const override { return FLinhas; }
  TInconsistencias_KVT* GetInconsistencias() override { return FLista.get(); }
};

std::string Linha(const std::string& prInicio, int prTam) {
  std::string w = prInicio;
  w.resize(static_cast<size_t>(prTam), ' ');
  return w;
}
std::string Valor14(long long prCentavos) {
  std::string t = std::to_string(prCentavos);
  return std::string(14 - t.size(), '0') + t;
}

}  // namespace ExportacaoDipjTest_

using namespace ExportacaoDipjTest_;

class ExportacaoDipj : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst = std::make_unique<TInstalaRespondedor>(FResp);
  TSaidaStatusGravadora FStatus;
  TSaidaStatus* FStatusAnterior = TfrStatusProcesso::SetSaidaPadrao(&FStatus);
  std::filesystem::path FPasta;
  TComponentesDIPJ FComp;
  TExportacaoDIPJMGR* FMgr = nullptr;
  TInconsistencias_KVT* FLista = nullptr;
  TEdit_Codigo_Search_KVT* FEmp = nullptr;
  TEdit* FDir = nullptr;
  TEdit* FBrisa = nullptr;
  TEdit_Date_Padrao_KVT *FIni = nullptr, *FFim = nullptr, *FEvento = nullptr;
  TComboBox_Loockup_Padrao_KVT *FForma = nullptr, *FEntidade = nullptr, *FEstab = nullptr;
  TComboBox *FSituacao = nullptr, *FQualif = nullptr, *FApur = nullptr;
  TEdit* FRecibo = nullptr;
  std::map<std::string, TCheckBox*> FCaixas;

  ~ExportacaoDipj() override { TfrStatusProcesso::SetSaidaPadrao(FStatusAnterior); }

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }

  void Empresa(int prCod, int prMatriz, const std::string& prCNPJ) {
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ, BDCODUF, BDCODCID, BDCODNATJUR, BDCODCNAE, "
        "BDLOGREMP, BDENDEMP, BDNUMEMP, BDBAIEMP, BDCEPEMP, BDDDDEMP, BDFONEEMP, BDEMAILEMP) values (" +
        std::to_string(prCod) + ", 'Indústria Beta de Máquinas Ltda " + std::to_string(prCod) + "', '" + prCNPJ + "', " +
        (prMatriz ? std::to_string(prMatriz) : std::string("null")) +
        ", 24, 4205407, '2062', 4930202, 'Avenida', 'Brasil', '1500', 'Centro', '88010-000', 48, '3222-1234', "
        "'fiscal@beta.com.br')");
  }
  void Socio(int prEmp, int prSoc, const std::string& prDoc, const std::string& prNome, const std::string& prPerc) {
    SQL("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (" + std::to_string(prEmp) + ", " +
        std::to_string(prSoc) + ", '" + prDoc + "')");
    SQL("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC) values (" +
        std::to_string(prEmp) + ", " + std::to_string(prSoc) + ", 202001, '" + prNome + "', '" +
        (prSoc == 1 ? "TRUE" : "FALSE") + "')");
    SQL("insert into EMPRESAS_TSOCCOTAS (BDCODEMP, BDCODSOC, BDREFCOTA, BDRENISECOTA, BDRENTRICOTA, BDPRESCOTA, "
        "BDIRFONTCOTA) values (" + std::to_string(prEmp) + ", " + std::to_string(prSoc) + ", 202403, 12500.5, 0, " +
        prPerc + ", 1875.08)");
  }
  void ApuracaoIPI(int prEmp, int prRef, double prDeb, double prCred) {
    SQL("insert into OKA_EMP_TIPIGER (BDCODEMP, BDCODPERIODO, BDREFERENCIA) values (" + std::to_string(prEmp) + ", 1, " +
        std::to_string(prRef) + ")");
    const auto Campo = [&](int n, double v) {
      SQL("insert into OKA_EMP_TIPIGERREG (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDNUMCAMPO, BDCODQIPI, BDVALOR) values (" +
          std::to_string(prEmp) + ", 1, " + std::to_string(prRef) + ", " + std::to_string(n) + ", 1, " +
          std::to_string(v) + ")");
    };
    Campo(2, prDeb);
    Campo(3, prCred);
    Campo(4, prDeb - prCred);
  }

  // The notes (XML texts) imported for company prEmp as the host's unattended import runs it and
  // confirmed by its review.
  void ImportaNFe(int prEmp, const std::vector<std::string>& prTextos) {
    static int sArquivo = 0;
    TPackagesUtil::RemoveTodasTelas();
    auto f = std::make_unique<TImportacaoPadraoYK>(FDono.get(), tdNFe);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const auto& t : prTextos) {
      const auto p = FPasta / ("nfe" + std::to_string(++sArquivo) + ".xml");
      std::ofstream(p, std::ios::binary) << t;
      f->FDiretorioArquivos.push_back({p.string(), nullptr});
    }
    EXPECT_TRUE(f->IniciaProcesso());
    TPackagesUtil::RemoveTodasTelas();
  }

  void SetUp() override {
    FPasta = teste::PastaDoProcesso() / ("dipj-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(FPasta);
    Empresa(7, 0, "11.222.333/0001-81");
    Empresa(8, 7, "11.222.333/0002-62");
    Empresa(9, 7, "11.222.333/0003-43");
    Empresa(12, 0, "44.555.666/0001-20");
    Socio(7, 1, "123.456.789-09", "Ana Souza", "60");
    Socio(7, 2, "98.765.432/0001-10", "Gama Participações S.A.", "40");
    Socio(12, 1, "111.444.777-35", "Outro Sócio", "100");
    Monta(7);
  }

  TCheckBox* Caixa(const std::string& n) {
    auto*& c = FCaixas[n];
    if (!c) c = new TCheckBox(FDono.get());
    return c;
  }
  TComboBox* Combo(int prItens, int prIndice) {
    auto* c = new TComboBox(FDono.get());
    for (int i = 0; i < prItens; ++i) c->AddItem("item " + std::to_string(i), nullptr);
    c->SetItemIndex(prIndice);
    return c;
  }
  TComboBox_Loockup_Padrao_KVT* Lookup(int prValor) {
    auto* c = new TComboBox_Loockup_Padrao_KVT(FDono.get());
    for (int i = 1; i <= 9; ++i) c->AddItemChave("código " + std::to_string(i), Variant(static_cast<int64_t>(i)));
    c->SetKeyValue(Variant(static_cast<int64_t>(prValor)));
    return c;
  }

  void Monta(int prEmpresa) {
    FMgr = TExportacaoDIPJMGR::CreateMgr(FDono.get());
    FLista = new TInconsistencias_KVT(FDono.get());
    FMgr->SetInconsistencias(FLista);
    FEmp = new TEdit_Codigo_Search_KVT(FDono.get());
    FEmp->SetValor(prEmpresa);
    FMgr->SetCodEmp(FEmp);
    FDir = new TEdit(FDono.get());
    FDir->SetText(FPasta.string() + "/");
    FMgr->SetArquivo(FDir);
    FIni = new TEdit_Date_Padrao_KVT(FDono.get());
    FIni->SetData(EncodeDate(2024, 1, 1));
    FFim = new TEdit_Date_Padrao_KVT(FDono.get());
    FFim->SetData(EncodeDate(2024, 12, 31));
    FEvento = new TEdit_Date_Padrao_KVT(FDono.get());
    FEvento->SetData(EncodeDate(2024, 6, 15));
    FMgr->SetEditDataIni(FIni);
    FMgr->SetEditDataFim(FFim);
    FMgr->SetEditDataEventoSituacao(FEvento);
    FForma = Lookup(1);
    FMgr->SetEditFormaTributacao(FForma);
    FEntidade = Lookup(3);
    FMgr->SetEditTipoEntidade(FEntidade);
    FEstab = Lookup(1);
    FMgr->SetEditTipoEstabelecimento(FEstab);
    FSituacao = Combo(7, 0);
    FMgr->SetEditSituacaoDeclaracao(FSituacao);
    FQualif = Combo(4, 1);
    FMgr->SetEditQualificacaoPJ(FQualif);
    FApur = Combo(4, 1);
    FMgr->SetEditApuracaoIRPJ_CSLL(FApur);
    FMgr->SetEditFormaEscrit(Combo(3, 2));
    FMgr->SetEditApliRegPreTrans(Combo(3, 2));
    FRecibo = new TEdit(FDono.get());
    FMgr->SetEditNumeroRecibo(FRecibo);
    FMgr->SetEditDeclaracaoRetificadora(Caixa("retificadora"));
    FMgr->SetEditOptanteREFIS(Caixa("refis"));
    FMgr->SetEditIsencaoReducao(Caixa("isencao"));
    FMgr->SetEditAdminFundos(Caixa("fundos"));
    FMgr->SetEditInovTec(Caixa("inovtec"));
    FMgr->SetEditCapacitacaoInfo(Caixa("capacitacao"));
    FMgr->SetEditPJHabilitada(Caixa("habilitada"));
    FMgr->SetEditOpExterior(Caixa("opexterior"));
    FMgr->SetEditParticExterior(Caixa("particexterior"));
    FMgr->SetEditPoloIndustrial(Caixa("polo"));
    FMgr->SetEditDoacoes(Caixa("doacoes"));
    FMgr->SetEditFinorFinamFunres(Caixa("finor"));
    FMgr->SetEditPJSujeitaAliqCSLL(Caixa("csll"));
    FMgr->SetEditAtivoExterior(Caixa("ativoexterior"));
    FMgr->ckVlrApuracao = Caixa("vlrapuracao");
    Caixa("vlrapuracao")->SetChecked(true);
    FBrisa = new TEdit(FDono.get());
    FMgr->EdArquivoBrisa = FBrisa;
    FMgr->SetIndAnoCalendadio(1);
    FMgr->ListaEmpresasMatrizFilias = {std::to_string(prEmpresa)};
    if (prEmpresa == 7) FMgr->ListaEmpresasMatrizFilias = {"7", "8", "9"};
    FComp.Liga(*FMgr, 2024);
  }

  std::filesystem::path Arquivo() const { return FPasta / "DIPJ000007.SRF"; }
  std::vector<std::string> Executa() {
    FMgr->Execute();
    std::vector<std::string> w;
    std::ifstream f(Arquivo(), std::ios::binary);
    std::string l;
    while (std::getline(f, l)) {
      EXPECT_TRUE(!l.empty() && l.back() == '\r') << "linha sem CR LF";
      if (!l.empty() && l.back() == '\r') l.pop_back();
      w.push_back(l);
    }
    return w;
  }
  static std::vector<std::string> Registros(const std::vector<std::string>& prLinhas, const std::string& prReg) {
    std::vector<std::string> w;
    for (const std::string& l : prLinhas)
      if (l.compare(0, prReg.size(), prReg) == 0) w.push_back(l);
    return w;
  }
  std::string Bytes() const {
    std::ifstream f(Arquivo(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  void EscreveBrisa(const std::vector<std::string>& prLinhas) {
    const auto p = FPasta / "brisa.txt";
    std::ofstream f(p, std::ios::binary);
    for (const std::string& l : prLinhas) f << l << "\r\n";
    FBrisa->SetText(p.string());
  }
  std::string R01Brisa() { return Linha("R01 000011222333000181", 128); }
  std::string EstabBrisa(const std::string& prReg, const std::string& prOrdem, const std::string& prEstab) {
    return prReg + " " + prOrdem + "11222333000181" + "10" + prEstab;
  }
};

TEST_F(ExportacaoDipj, ArquivoCompletoComIPIPorEstabelecimentoSegueOLeiaute) {
  ApuracaoIPI(7, 202401, 1500.00, 1000.00);
  ApuracaoIPI(7, 202402, 2000.00, 2500.00);
  const auto l = Executa();
  ASSERT_TRUE(FMgr->GetSalvo());
  EXPECT_TRUE(std::filesystem::exists(FPasta / "DIPJ000007.SRF"));
  EXPECT_EQ(teste::EstruturaDipj(l), std::vector<std::string>{});
  // Three establishments, in list order, each with its group.
  const auto r19 = Registros(l, "R19");
  ASSERT_EQ(r19.size(), 3u);
  EXPECT_EQ(r19[0].substr(4, 4), "0001");
  EXPECT_EQ(r19[2].substr(4, 4), "0003");
  EXPECT_EQ(r19[1].substr(24, 6), "000262");
  EXPECT_EQ(r19[0].substr(30, 2), "10");  // establishment type 1 aligned left with "0"
  EXPECT_EQ(Registros(l, "R20").size(), 2u);  // the head office's two months; the branches have none
  EXPECT_EQ(Registros(l, "R20")[0].substr(45, 14), Valor14(150000));
  // R54 numbered by the list; R60/R61A per partner; 100 % written 10000 (here 60 and 40 %).
  const auto r54 = Registros(l, "R54");
  ASSERT_EQ(r54.size(), 3u);
  EXPECT_EQ(r54[1].substr(4, 4), "0002");
  const auto r60 = Registros(l, "R60"), r61 = Registros(l, "R61A");
  ASSERT_EQ(r60.size(), 2u);
  ASSERT_EQ(r61.size(), 2u);
  EXPECT_EQ(r60[0].substr(29, 14), "12345678909   ");
  EXPECT_EQ(r60[1].substr(29, 14), "98765432000110");
  EXPECT_EQ(r60[0].substr(195, 5), "06000");
  EXPECT_EQ(r61[0].substr(209, 14), Valor14(1250050));
  // The other company's partner is not in the file.
  for (const std::string& x : l) EXPECT_EQ(x.find("Outro"), std::string::npos);
  // Progress of the seven steps.
  std::vector<int> wPassos;
  for (const TEstadoStatus& e : FStatus.Estados())
    if (wPassos.empty() || wPassos.back() != e.FPosicoes[0]) wPassos.push_back(e.FPosicoes[0]);
  EXPECT_EQ(wPassos, (std::vector<int>{0, 14, 28, 42, 57, 71, 85, 100}));
  EXPECT_TRUE(teste::LivrosConferem(Con()));
  EXPECT_TRUE(teste::OrfaosDocumentos(Con()).empty());
  // A second run writes the same bytes.
  const std::string wPrimeiro = Bytes();
  Executa();
  EXPECT_EQ(Bytes(), wPrimeiro);
}

TEST_F(ExportacaoDipj, SemApuracaoDeIPINaoHaRegistrosDeEstabelecimento) {
  FMgr->SetApurarIPI(true);
  const auto l = Executa();
  ASSERT_TRUE(FMgr->GetSalvo());
  EXPECT_EQ(teste::EstruturaDipj(l), std::vector<std::string>{});
  EXPECT_EQ(Registros(l, "R01")[0].substr(62, 1), "0");
  EXPECT_FALSE(FMgr->GetApurarIPI());
  EXPECT_TRUE(Registros(l, "R19").empty());
  EXPECT_TRUE(Registros(l, "R20").empty());
  std::vector<int> wPassos;
  for (const TEstadoStatus& e : FStatus.Estados())
    if (wPassos.empty() || wPassos.back() != e.FPosicoes[0]) wPassos.push_back(e.FPosicoes[0]);
  EXPECT_EQ(wPassos, (std::vector<int>{0, 14, 28, 42, 57, 71, 85, 100}));
}

TEST_F(ExportacaoDipj, R01PelasRespostasDaTela) {
  struct TCaso {
    int Codigo;
    int IndAno;
    int Situacao;
    std::string Recibo;
    std::vector<std::pair<int, std::string>> Esperado;  // position (1-based), text
  };
  for (const char* c : {"fundos", "inovtec", "capacitacao", "habilitada", "opexterior", "particexterior", "polo",
                        "doacoes", "finor"})
    Caixa(c)->SetChecked(true);
  const std::vector<TCaso> kCasos = {
      {6, 1, 0, "", {{53, "0"}, {64, "0"}, {72, "0"}, {73, "0"}, {74, "0"}, {76, "0"}, {79, "0"}, {92, "00"}, {25, "000000000000"}}},
      {4, 1, 0, "12345", {{55, "1111"}, {75, "1"}, {80, "1"}, {84, "1"}, {25, "000000012345"}, {92, "03"}, {53, "1"}}},
      {1, 0, 3, "", {{37, "0"}, {38, "1506"}, {42, "0101"}, {46, "3112"}, {117, "2"}, {118, "2"}}},
      {2, 1, 3, "", {{37, "3"}, {54, "2"}, {74, "0"}, {79, "0"}, {82, "0"}}},
  };
  std::string wPrimeira;
  for (const TCaso& k : kCasos) {
    FForma->SetKeyValue(Variant(static_cast<int64_t>(k.Codigo)));
    FMgr->SetIndAnoCalendadio(k.IndAno);
    FSituacao->SetItemIndex(k.Situacao);
    FRecibo->SetText(k.Recibo);
    const auto l = Executa();
    const auto r01 = Registros(l, "R01");
    ASSERT_EQ(r01.size(), 1u) << k.Codigo;
    EXPECT_EQ(r01[0].size(), 128u);
    EXPECT_EQ(r01[0].substr(8, 14), "11222333000181");
    for (const auto& [p, t] : k.Esperado) EXPECT_EQ(r01[0].substr(static_cast<size_t>(p - 1), t.size()), t) << "código " << k.Codigo << ", posição " << p;
  }
}

TEST_F(ExportacaoDipj, BrisaDeOutraEmpresaNaoEntra) {
  ApuracaoIPI(7, 202401, 1500.00, 1000.00);
  EscreveBrisa({Linha("DIPJ", 32), Linha("R01 000044555666000120", 128),
                Linha(EstabBrisa("R20", "0301", "000181") + "1" + Valor14(99999), 98)});
  const auto l = Executa();
  ASSERT_TRUE(FMgr->GetSalvo());
  ASSERT_FALSE(FResp.Dialogos().empty());
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem,
            "Layout do arquivo Brisa ínválido ou a empresa do arquivo não corresponde a empresa do sistema!");
  EXPECT_EQ(Registros(l, "R20").size(), 1u);
  EXPECT_EQ(FMgr->GetSLArquivoBrisa(), nullptr);
}

TEST_F(ExportacaoDipj, BrisaAcrescentaMesDeR20ERankingCortaEm100) {
  ApuracaoIPI(7, 202401, 1500.00, 1000.00);
  ApuracaoIPI(7, 202405, 800.00, 100.00);
  std::vector<std::string> b = {Linha("DIPJ", 32), R01Brisa(),
                                Linha(EstabBrisa("R20", "0301", "000181") + "1" + Valor14(0) + Valor14(12345) + Valor14(0) + Valor14(12345), 98)};
  // 150 participants of the head office's entries, values 1.00 .. 150.00.
  for (int i = 1; i <= 150; ++i) {
    std::string wCnpj = "1" + std::string(10 - std::to_string(i).size(), '0') + std::to_string(i) + "000";
    b.push_back(Linha(EstabBrisa("R23", "0101", "000181") + wCnpj + Valor14(i * 100LL) + "0", 70));
  }
  EscreveBrisa(b);
  const auto l = Executa();
  ASSERT_TRUE(FMgr->GetSalvo()) << (FResp.Dialogos().empty() ? "" : FResp.Dialogos().back().FMensagem);
  EXPECT_EQ(teste::EstruturaDipj(l), std::vector<std::string>{});
  std::vector<std::string> wMeses;
  for (const std::string& x : Registros(l, "R20")) wMeses.push_back(x.substr(4, 2));
  EXPECT_EQ(wMeses, (std::vector<std::string>{"01", "03", "05"}));
  EXPECT_EQ(Registros(l, "R20")[1].substr(45, 14), Valor14(12345));  // "00000000012345" adds 123.45
  const auto r23 = Registros(l, "R23");
  ASSERT_EQ(r23.size(), 100u);
  EXPECT_EQ(r23.front().substr(4, 4), "0001");
  EXPECT_EQ(r23.front().substr(44, 14), Valor14(15000));
  EXPECT_EQ(r23.back().substr(4, 4), "0100");
  EXPECT_EQ(r23.back().substr(44, 14), Valor14(5100));
}

TEST_F(ExportacaoDipj, NCMNaoInteiroEmR26FalhaSemArquivo) {
  ApuracaoIPI(7, 202401, 1500.00, 1000.00);
  EscreveBrisa({Linha("DIPJ", 32), R01Brisa(), Linha(EstabBrisa("R26", "0001", "000181") + "8471AB00", 151)});
  Executa();
  EXPECT_FALSE(FMgr->GetSalvo());
  EXPECT_FALSE(std::filesystem::exists(Arquivo()));
  ASSERT_FALSE(FResp.Dialogos().empty());
  EXPECT_EQ(FResp.Dialogos().back().FMensagem.rfind("Erro na exportação da DIPJ!\rErro: ", 0), 0u);
}

TEST_F(ExportacaoDipj, BrisaR14ATrimestreNovoVemDepoisDosExistentes) {
  SQL("insert into OKA_EMP_TIRLPGER (BDCODPERIODO, BDCODEMP, BDREFERENCIA) values (1, 7, 202403)");
  SQL("insert into OKA_EMP_TIRLPGER (BDCODPERIODO, BDCODEMP, BDREFERENCIA) values (1, 7, 202406)");
  SQL("insert into OKA_EMP_TIRLPGERREG (BDCODPERIODO, BDCODEMP, BDREFERENCIA, BDNUMCAMPO, BDCODQIRLP, BDVALOR) "
      "values (1, 7, 202403, 1, 1, 1000.00)");
  FApur->SetItemIndex(2);
  EscreveBrisa({Linha("DIPJ", 32), R01Brisa(), Linha("R14A0301" + std::string("11222333000181") + "10" + Valor14(12345), 1098)});
  const auto l = Executa();
  ASSERT_TRUE(FMgr->GetSalvo());
  EXPECT_EQ(teste::EstruturaDipj(l), std::vector<std::string>{});
  const auto r14 = Registros(l, "R14A"), r18 = Registros(l, "R18A");
  ASSERT_EQ(r14.size(), 3u);
  EXPECT_EQ(r14[0].substr(4, 2), "01");
  EXPECT_EQ(r14[0].substr(24, 14), Valor14(100000));
  EXPECT_EQ(r14[2].substr(4, 2), "03");
  EXPECT_EQ(r14[2].substr(24, 14), Valor14(12345));
  EXPECT_EQ(r18.size(), 3u);
}

TEST_F(ExportacaoDipj, Codigo2ComRefisEIsencaoAnualSoR13) {
  SQL("insert into OKA_EMP_TIRLPGER (BDCODPERIODO, BDCODEMP, BDREFERENCIA) values (1, 7, 202403)");
  FForma->SetKeyValue(Variant(static_cast<int64_t>(2)));
  Caixa("refis")->SetChecked(true);
  Caixa("isencao")->SetChecked(true);
  const auto l = Executa();
  ASSERT_TRUE(FMgr->GetSalvo());
  EXPECT_EQ(Registros(l, "R13").size(), 1u);
  EXPECT_TRUE(Registros(l, "R14").empty());
  EXPECT_TRUE(Registros(l, "R18").empty());
}

TEST_F(ExportacaoDipj, IntegracaoContabilEntraPorRegistroEProblemasVaoParaALista) {
  TIntegracaoGravadora* wInt = nullptr;
  TDadosIntegracaoDIPJ wDados;
  FMgr->SetFabricaIntegracao([&](TComponent*, const TDadosIntegracaoDIPJ& d) {
    auto w = std::make_unique<TIntegracaoGravadora>();
    w->FLinhas = {"R04 contabil 1", "R05 contabil a", "R05 contabil b"};
    w->FLista->Add_Erro("Conta sem classificação.", true);
    w->FLista->Add_Atencao("Saldo invertido na conta 1.1.", true);
    w->FLista->Add_Atencao("Saldo invertido na conta 2.1.", true);
    wInt = w.get();
    wDados = d;
    return w;
  });
  const auto l = Executa();
  ASSERT_TRUE(FMgr->GetSalvo());
  ASSERT_NE(wInt, nullptr);
  size_t r03 = 0, r04 = 0, r05a = 0, r05b = 0, r13 = l.size();
  for (size_t i = 0; i < l.size(); ++i) {
    if (l[i].rfind("R03", 0) == 0) r03 = i;
    if (l[i] == "R04 contabil 1") r04 = i;
    if (l[i] == "R05 contabil a") r05a = i;
    if (l[i] == "R05 contabil b") r05b = i;
    if (l[i].rfind("R1", 0) == 0 || l[i].rfind("R54", 0) == 0) r13 = std::min(r13, i);
  }
  EXPECT_EQ(r04, r03 + 1);
  EXPECT_LT(r05a, r05b);
  EXPECT_LT(r05b, r13);
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.back().substr(2, 6), PadLeft(std::to_string(l.size()), 6, '0'));  // the end record counts them
  EXPECT_EQ(FLista->CountErros(), 1);
  EXPECT_EQ(FLista->CountAtencao(), 2);
  ASSERT_FALSE(FResp.ListasMostradas().empty());
  EXPECT_EQ(wDados.Empresa, 7);
  EXPECT_EQ(wDados.MesFinal, 12);
  EXPECT_EQ(wDados.FormaTributacao, 0);  // the combo's position, not the code 1
}

TEST_F(ExportacaoDipj, SemIntegracaoContabilUmAvisoEOArquivoSai) {
  const auto l = Executa();
  ASSERT_TRUE(FMgr->GetSalvo());
  ASSERT_EQ(FLista->Count(), 1);
  EXPECT_EQ(FLista->Items(0).FMensagem, TIntegracaoDIPJIndisponivel::cMensagem);
  EXPECT_EQ(teste::EstruturaDipj(l), std::vector<std::string>{});
}

TEST_F(ExportacaoDipj, CalculoTrimestralPelasFormulasOuValoresApurados) {
  SQL("insert into OKA_EMP_TIRLPGER (BDCODPERIODO, BDCODEMP, BDREFERENCIA) values (1, 7, 202403)");
  SQL("insert into OKA_EMP_TIRLPGERREG (BDCODPERIODO, BDCODEMP, BDREFERENCIA, BDNUMCAMPO, BDCODQIRLP, BDVALOR) "
      "values (1, 7, 202403, 10, 1, 77.00)");
  FApur->SetItemIndex(2);
  auto* f12 = new TEdit(FDono.get());
  f12->SetText("600 + 400");
  auto* f32 = new TEdit(FDono.get());
  f32->SetText("500");
  auto* fcsll = new TEdit(FDono.get());
  fcsll->SetText("3.5");
  FMgr->SetEditFormulaRecBruta12(f12);
  FMgr->SetEditFormulaRecBruta32(f32);
  FMgr->SetEditFormulaCSLL(fcsll);
  // Ticked: the assessed values as they are, no formula run.
  auto r18 = Registros(Executa(), "R18A");
  ASSERT_EQ(r18.size(), 1u);
  EXPECT_EQ(r18[0].substr(24, 14), Valor14(7700));
  EXPECT_EQ(r18[0].substr(80, 14), Valor14(0));
  Caixa("vlrapuracao")->SetChecked(false);
  r18 = Registros(Executa(), "R18A");
  ASSERT_EQ(r18.size(), 1u);
  EXPECT_EQ(r18[0].substr(24, 14), Valor14(100000));
  EXPECT_EQ(r18[0].substr(52, 14), Valor14(50000));
  EXPECT_EQ(r18[0].substr(80, 14), Valor14(28000));   // 1000.00 x 12 % + 500.00 x 32 %
  EXPECT_EQ(r18[0].substr(346, 14), Valor14(2520));   // 9 % of 280.00
  EXPECT_EQ(r18[0].substr(458, 14), Valor14(350));
}

TEST_F(ExportacaoDipj, RegimeDoCadastroEListaDoHospedeiro) {
  for (const auto& [wTipo, wEsperado] : std::vector<std::pair<std::string, int>>{{"0", 2}, {"1", 1}, {"5", 0}, {"null", 0}}) {
    SQL("update TEMPRESAS set BDTIPOAPURACAO = " + wTipo + " where BDCODEMP = 7");
    int wPassado = -1;
    FMgr->SetFabricaIntegracao([&](TComponent*, const TDadosIntegracaoDIPJ& d) {
      wPassado = d.TipoApuracao;
      return std::make_unique<TIntegracaoGravadora>();
    });
    Executa();
    EXPECT_EQ(wPassado, wEsperado) << wTipo;
  }
  // The inconsistency list is the host's: freeing the manager leaves it usable.
  FLista->Add_Atencao("depois da exportação", true);
  delete FMgr;
  FMgr = nullptr;
  EXPECT_EQ(FLista->CountAtencao(), 1);
}

TEST_F(ExportacaoDipj, BrisaProdutoPelaDescricaoEParticipanteNovoNumaLinhaSo) {
  ApuracaoIPI(7, 202401, 1500.00, 1000.00);
  const std::string wDesc = Linha("Parafuso sextavado M8", 55);
  EscreveBrisa({Linha("DIPJ", 32), R01Brisa(),
                Linha(EstabBrisa("R23", "0101", "000181") + "52998224725   " + Valor14(10000) + "0", 70),
                Linha(EstabBrisa("R23", "0101", "000181") + "52998224725   " + Valor14(5000) + "0", 70),
                // The same person written with its punctuation, then in digits again: still one row.
                Linha(EstabBrisa("R23", "0101", "000181") + "529.982.247-25" + Valor14(2500) + "0", 70),
                Linha(EstabBrisa("R23", "0101", "000181") + "52998224725   " + Valor14(1000) + "0", 70),
                Linha(EstabBrisa("R24", "0001", "000181") + "73181500   " + wDesc + Valor14(20000) + "0" +
                          Linha("SAIDA1", 20) + Linha("7891234567895", 20), 151),
                Linha(EstabBrisa("R24", "0001", "000181") + "73181500   " + wDesc + Valor14(3000) + "0" +
                          Linha("", 20) + Linha("", 20), 151)});
  const auto l = Executa();
  ASSERT_TRUE(FMgr->GetSalvo());
  EXPECT_EQ(teste::EstruturaDipj(l), std::vector<std::string>{});
  const auto r23 = Registros(l, "R23"), r24 = Registros(l, "R24");
  ASSERT_EQ(r23.size(), 1u);
  EXPECT_EQ(r23[0].substr(44, 14), Valor14(18500));
  ASSERT_EQ(r24.size(), 1u);
  EXPECT_EQ(r24[0].substr(30, 8), "73181500");
  EXPECT_EQ(r24[0].substr(96, 14), Valor14(23000));
}

TEST_F(ExportacaoDipj, BrisaDeUmaLinhaEBrisaRetiradaNaRodadaSeguinte) {
  ApuracaoIPI(7, 202401, 1500.00, 1000.00);
  EscreveBrisa({Linha("DIPJ", 32)});
  Executa();
  ASSERT_TRUE(FMgr->GetSalvo());
  ASSERT_FALSE(FResp.Dialogos().empty());
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem, "Layout do arquivo Brisa ínválido!");
  EXPECT_EQ(FMgr->GetSLArquivoBrisa(), nullptr);
  // A valid file adds its month; the next run without it writes the procedure's rows alone.
  EscreveBrisa({Linha("DIPJ", 32), R01Brisa(), Linha(EstabBrisa("R20", "0301", "000181") + "1" + Valor14(0) + Valor14(500), 98)});
  EXPECT_EQ(Registros(Executa(), "R20").size(), 2u);
  FBrisa->SetText("");
  EXPECT_EQ(Registros(Executa(), "R20").size(), 1u);
}

// The rankings of each establishment from its own notes, imported as the host imports them: the
// head office's purchase and sale, the branch's purchase, another company's purchase; the third
// establishment has none.
TEST_F(ExportacaoDipj, RankingsDeCadaEstabelecimentoPelasSuasNotas) {
  using namespace teste::nfe;
  SQL("UPDATE OR INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
  SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
  SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
  for (int e : {7, 8, 12})
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
        std::to_string(e) + ", 190001, 'TRUE', 'TRUE')");
  ApuracaoIPI(7, 202403, 1500.00, 1000.00);
  const auto Nota = [](int prNumero, const char* prEmit, const char* prDest, long long prValor) {
    TNota n;
    n.Numero = prNumero;
    n.Emit = prEmit;
    n.Dest = prDest;
    n.Linhas = {{.CFOP = "5101", .Prod = prValor, .NCM = "84713012"}};
    return TextoNota(n);
  };
  ImportaNFe(7, {Nota(11, cFornecedor, "11222333000181", 150000), Nota(12, "11222333000181", "52998224725", 80000)});
  ImportaNFe(8, {Nota(21, "45321098000117", "11222333000262", 300000)});
  ImportaNFe(12, {Nota(31, cFornecedor, "44555666000120", 9000000)});
  const auto l = Executa();
  ASSERT_TRUE(FMgr->GetSalvo());
  EXPECT_EQ(teste::EstruturaDipj(l), std::vector<std::string>{});
  // Each establishment's group: its ranking records as register, rank, participant or NCM, value.
  std::vector<std::vector<std::string>> wGrupos;
  for (const std::string& x : l) {
    if (x.rfind("R19", 0) == 0) wGrupos.emplace_back();
    if (wGrupos.empty() || x.size() < 70 || x.compare(0, 2, "R2") != 0 || x[2] < '3' || x[2] > '6') continue;
    const bool wProduto = x[2] == '4' || x[2] == '6';
    wGrupos.back().push_back(x.substr(0, 3) + " " + x.substr(4, 4) + " " + x.substr(30, wProduto ? 8 : 14) + " " +
                             x.substr(wProduto ? 96 : 44, 14));
  }
  const std::vector<std::vector<std::string>> kEsperado = {
      {"R23 0001 98765432000198 00000000150000", "R24 0001 84713012 00000000150000",
       "R25 0001 52998224725    00000000080000", "R26 0001 84713012 00000000080000"},
      {"R23 0001 45321098000117 00000000300000", "R24 0001 84713012 00000000300000"},
      {},
  };
  EXPECT_EQ(wGrupos, kEsperado);
  // The IPI entries and exits of each group: the three columns where the establishment has notes.
  std::vector<std::string> wIpi;
  for (const std::string& x : l) {
    if (x.rfind("R19", 0) == 0) wIpi.emplace_back();
    if (!wIpi.empty() && (x.rfind("R21", 0) == 0 || x.rfind("R22", 0) == 0)) wIpi.back() += x.substr(0, 3) + x.substr(6, 2) + " ";
  }
  EXPECT_EQ(wIpi, (std::vector<std::string>{"R2101 R2102 R2103 R2201 R2202 R2203 ", "R2101 R2102 R2103 ", ""}));
  EXPECT_TRUE(teste::LivrosConferem(Con()));
  EXPECT_TRUE(teste::OrfaosDocumentos(Con()).empty());
}

// The structure check finds a ranking out of its order, numbering or limit, and an IPI entries
// record out of its layout.
TEST_F(ExportacaoDipj, EstruturaConfereOsRankings) {
  ApuracaoIPI(7, 202401, 1500.00, 1000.00);
  std::vector<std::string> b = {Linha("DIPJ", 32), R01Brisa()};
  b.push_back(Linha(EstabBrisa("R21", "0002", "000181") + Valor14(123456) + std::string(238, '0'), 282) + std::string(10, ' '));
  for (int i = 1; i <= 3; ++i)
    b.push_back(Linha(EstabBrisa("R23", "0101", "000181") + "1000000000" + std::to_string(i) + "000" + Valor14(i * 1000LL) + "0", 70));
  EscreveBrisa(b);
  const auto l = Executa();
  ASSERT_EQ(teste::EstruturaDipj(l), std::vector<std::string>{});
  size_t r23 = 0, r21 = 0;
  while (r23 < l.size() && l[r23].rfind("R23", 0) != 0) ++r23;
  while (r21 < l.size() && l[r21].rfind("R21", 0) != 0) ++r21;
  ASSERT_LT(r23 + 2, l.size());
  ASSERT_LT(r21, r23);
  struct TCaso {
    const char* Nome;
    std::function<void(std::vector<std::string>&)> Estraga;
    std::string Problema;
  };
  const std::vector<TCaso> kCasos = {
      {"fora da ordem de valor", [&](auto& v) { std::swap(v[r23 + 1], v[r23 + 2]); }, "numerado 0003"},
      {"valor maior que o anterior", [&](auto& v) { v[r23 + 1].replace(44, 14, Valor14(999999)); }, "valor maior"},
      {"número repetido", [&](auto& v) { v[r23 + 2].replace(4, 4, "0002"); }, "numerado 0002"},
      {"valor com sinal", [&](auto& v) { v[r23].replace(44, 14, "-0000000001000"); }, "valor fora do leiaute"},
      {"R21 sem coluna", [&](auto& v) { v[r21].replace(4, 4, "00 2"); }, "coluna fora do leiaute"},
      {"R21 com valor em branco", [&](auto& v) { v[r21].replace(200, 14, std::string(14, ' ')); }, "R21  com valor fora"},
      {"R21 sem o fim em branco", [&](auto& v) { v[r21].replace(290, 1, "0"); }, "fim reservado"},
  };
  for (const TCaso& k : kCasos) {
    auto v = l;
    k.Estraga(v);
    const auto p = teste::EstruturaDipj(v);
    ASSERT_FALSE(p.empty()) << k.Nome;
    EXPECT_NE(p[0].find(k.Problema), std::string::npos) << k.Nome << ": " << p[0];
  }
}

// The line of the IPI entries (R21) and exits (R22) an item falls on, by its nature of operation:
// the CFOP's group and last digits, the nature's return mark and the participant's country.
TEST_F(ExportacaoDipj, LinhaDoIPIPelaNaturezaDaOperacao) {
  struct TCaso {
    int CodNat;
    const char* Devolucao;
    const char* Pais;  // "null": not given
    bool Saida;
    int Linha;
  };
  const std::vector<TCaso> kCasos = {
      // Entries of the country: inputs, goods, industrialisation by others, returns, other.
      {1101001, "FALSE", "1058", false, 1}, {2101, "FALSE", "null", false, 1}, {1401001, "FALSE", "1058", false, 1},
      {1102001, "FALSE", "1058", false, 2}, {2403, "FALSE", "1058", false, 2},
      {1124001, "FALSE", "1058", false, 3}, {2125, "FALSE", "1058", false, 3},
      {1202001, "FALSE", "1058", false, 4}, {2411, "FALSE", "1058", false, 4},
      {1556001, "FALSE", "1058", false, 5}, {1949, "FALSE", "1058", false, 5},
      // The nature's return mark wins over the CFOP.
      {1949001, "TRUE", "1058", false, 4}, {5949001, " true", "1058", true, 4},
      // Entries from abroad: by the group 3 or by the participant's country; no industrialisation line.
      {3101001, "FALSE", "null", false, 6}, {3102, "FALSE", "1600", false, 7}, {3201, "FALSE", "1600", false, 8},
      {3949, "FALSE", "1600", false, 9}, {1101, "FALSE", "1600", false, 6}, {1124, "FALSE", "1600", false, 9},
      // Exits of the country: own products, goods, industrialisation for others, purchase returns, other.
      {5101001, "FALSE", "1058", true, 1}, {6401, "FALSE", "1058", true, 1}, {5102, "FALSE", "1058", true, 2},
      {6405, "FALSE", "1058", true, 2}, {5124, "FALSE", "1058", true, 3}, {5202, "FALSE", "1058", true, 4},
      {6411, "FALSE", "1058", true, 4}, {5949, "FALSE", "1058", true, 5}, {5915, "FALSE", "null", true, 5},
      // Exits abroad.
      {7101001, "FALSE", "1600", true, 6}, {7102, "FALSE", "null", true, 7}, {7201, "FALSE", "1600", true, 8},
      {7949, "FALSE", "1600", true, 9},
      // No nature at all: other operations of the country.
      {0, "null", "null", false, 5},
  };
  for (const TCaso& k : kCasos) {
    const std::string d = std::string(k.Devolucao) == "null" ? "null" : "'" + std::string(k.Devolucao) + "'";
    const auto r = Con().ConsultaSQL("select OKA_FN_DIPJ_LINHA_IPI(" + std::to_string(k.CodNat) + ", " + d + ", " + k.Pais +
                                     ", '" + (k.Saida ? "TRUE" : "FALSE") + "') from RDB$DATABASE");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsInteger(), k.Linha) << k.CodNat << " " << k.Devolucao << " " << k.Pais << (k.Saida ? " saída" : " entrada");
  }
}

// A partner with the whole capital: its share is written "10000" (two implied decimals).
TEST_F(ExportacaoDipj, SocioComTodoOCapital) {
  SQL("delete from EMPRESAS_TSOCCOTAS where BDCODEMP = 7 and BDCODSOC = 2");
  SQL("delete from EMPRESAS_TSOC_REF where BDCODEMP = 7 and BDCODSOC = 2");
  SQL("delete from EMPRESAS_TSOC where BDCODEMP = 7 and BDCODSOC = 2");
  SQL("update EMPRESAS_TSOCCOTAS set BDPRESCOTA = 100 where BDCODEMP = 7 and BDCODSOC = 1");
  const auto l = Executa();
  ASSERT_TRUE(FMgr->GetSalvo());
  EXPECT_EQ(teste::EstruturaDipj(l), std::vector<std::string>{});
  const auto r60 = Registros(l, "R60");
  ASSERT_EQ(r60.size(), 1u);
  EXPECT_EQ(r60[0].substr(29, 14), "12345678909   ");
  EXPECT_EQ(r60[0].substr(195, 5), "10000");
  EXPECT_EQ(Registros(l, "R61A").size(), 1u);
}
