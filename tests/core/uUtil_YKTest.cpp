// Captions of the shared enumerations and the fill of combo boxes with them. The cases are the
// captions with traps: fallbacks, accents, en dashes against hyphens, blanks, ordinal signs, and
// the leading codes that exporters cut out of a caption.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/uUtil_YK.h"
#include "core/uYKTypesInfo.h"
#include "platform/kvt/Ambiente.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {
namespace {

using TLegenda = std::string (*)(int16_t);

// One row of the caption table: the loop calls Funcao with Item and compares the returned text
// with Esperado, while Nome only labels a failure. The getters are static members of one shape,
// int16_t in and std::string out, so a single table can drive them all. Item is a raw number
// rather than an enumerator, which lets a row pass values no enumeration has, such as -1.
struct TCasoLegenda {
  const char* Nome;
  TLegenda Funcao;
  int16_t Item;
  const char* Esperado;
};

using P = TPreencheCombosYK;

// Rows probe both sides of a range because the getters differ in what they do outside it.
// GetDescTipoLei12_973_2014 answers its last caption for 3, 4 and -5 alike, while
// GetDescTipoLancamentoYK answers "Não informado" for 8 and -1. The value is not always the
// printed code either: GetDescIndicadorFrete turns 1 into "0 - Por conta de terceiros" and 6 into
// a caption of code 1. Dashes, blanks and accents are compared exactly, so tidying a caption
// breaks its row.
TEST(uUtil_YK, LegendasEOutrosValores) {
  const TCasoLegenda wCasos[] = {
      {"TipoLancamentoYK 4", &P::GetDescTipoLancamentoYK, 4, "Demais documentos operação com aquisição"},
      {"TipoLancamentoYK 8", &P::GetDescTipoLancamentoYK, 8, "Não informado"},
      {"TipoLancamentoYK -1", &P::GetDescTipoLancamentoYK, -1, "Não informado"},
      {"LancarEm 2", &P::GetDescLancarEm, 2, "Alíquota de ICMS fixa 0,01%"},
      {"LancarEm 3", &P::GetDescLancarEm, 3, "Não Informado"},
      {"Lei12973 3", &P::GetDescTipoLei12_973_2014, 3, "3 - Não optante"},
      {"Lei12973 4", &P::GetDescTipoLei12_973_2014, 4, "3 - Não optante"},
      {"Lei12973 -5", &P::GetDescTipoLei12_973_2014, -5, "3 - Não optante"},
      {"Lei12973 1", &P::GetDescTipoLei12_973_2014, 1, "1 - Aplicação das disposições contidas nos arts. 1º e 2º e 4º a 70"},
      {"ApresentacaoDOT 0 (blank at the end)", &P::GetDescricaoApresentacaoDOT, 0, "1 - Normal, no prazo regulamentar "},
      {"ApresentacaoDOT 9", &P::GetDescricaoApresentacaoDOT, 9, ""},
      {"ContaDuplicata 2 (no fallback)", &P::GetDescTipoContaDuplicata, 2, ""},
      {"VinculoParticipante 0 (one blank)", &P::GetDescVinculoParticipante, 0, " "},
      {"VinculoParticipante 2", &P::GetDescVinculoParticipante, 2, "Não informado"},
      {"IncidCPRB 2", &P::GetDescricaoIncidCPRB, 2, ""},
      {"IndicadorObra 3", &P::GetDescricaoIndicadorObra, 3, ""},
      {"IndicadorObra 4", &P::GetDescricaoIndicadorObra, 4, ""},
      {"PercentualAliqInterna 0", &P::GetDescPercentualAliqInterna, 0, ""},
      {"EspDespTipoIngresso 3", &P::GetDescEspDespTipoIngresso, 3, "4 - Camarote"},
      {"EspDespTipoIngresso 4", &P::GetDescEspDespTipoIngresso, 4, ""},
      {"EspDespTipoReceita 4", &P::GetDescEspDespTipoReceita, 4, "5 - Outros"},
      {"IndicadorFrete 0", &P::GetDescIndicadorFrete, 0, "Não informado"},
      {"IndicadorFrete 1", &P::GetDescIndicadorFrete, 1, "0 - Por conta de terceiros"},
      {"IndicadorFrete 6", &P::GetDescIndicadorFrete, 6, "1 - Por conta do destinatário/remetente"},
      {"IndicadorFrete 14", &P::GetDescIndicadorFrete, 14, "9 - Sem Ocorrência de Transporte"},
      {"IndicadorFrete 15", &P::GetDescIndicadorFrete, 15, "Não informado"},
      {"Transporte 6 (en dash)", &P::GetDescTipoTransporte, 6, "9 – Outros"},
      {"OrigemAjuIPIE530 2 (hyphen)", &P::GetDescTipoOrigemAjuIPIE530, 2, "2 - PER/DCOMP"},
      {"OrigemAjuIPIE530 3 (en dash)", &P::GetDescTipoOrigemAjuIPIE530, 3, "3 – Documento Fiscal"},
      {"METODOAPRO 0 (en dash)", &P::GetPISCOFINS_METODOAPRO, 0, "1 – Método de apropriação direta"},
      {"METODOAPRO 1 (hyphen)", &P::GetPISCOFINS_METODOAPRO, 1, "2 - Método de rateio proporcional"},
      {"INDMED 1", &P::GetDescTipoINDMED, 1, "1- Base cálculo – Margem de valor agregado"},
      {"ExpSpedICMS 3", &P::GetDescTipoExpSpedICMS, 3, "3 - Código do arquivo"},
      {"ExpSpedICMS 4", &P::GetDescTipoExpSpedICMS, 4, "Não informado"},
      {"PerApuDecendial 0 (ordinal sign)", &P::GetDescTipoPerApuDecendial, 0, "1º decêndio"},
      {"PerApuQuinzena 1 (ordinal sign)", &P::GetDescTipoPerApuQuinzena, 1, "2ª quinzena"},
      {"Escolaridade 1 (degree sign)", &P::GetEscolaridade, 1,
       "Até o 5° ano incompleto do Ensino Fundamental (antigo 1° grau ou primário) que se tenha alfabetizado sem ter frequentado a escola regular"},
      {"Escolaridade 13", &P::GetEscolaridade, 13, "Não-informado"},
      {"Escolaridade 14", &P::GetEscolaridade, 14, ""},
      {"UnidadeMedidaRTC 2", &P::GetUnidadeMedidaRTC, 2, "M³"},
      {"RelacionamentoReg85 0", &P::GetDescRelacionamentoReg85, 0, "0"},
      {"FinalidadeD500 1", &P::GetFinalidadeD500, 1, "3 - NFCom Substituição"},
      {"TipoGerGIAES 3", &P::GetDescTipoGerGIAES, 3, "Não informado"},
      {"RegimaApu 2", &P::GetDescRegimaApu, 2, "Regime de caixa"},
      {"ISSFlorianopolis 3", &P::getTipoIndicadorISSFlorianopolis, 3, ""},
      {"DadosISSCuritiba 2 (hyphen after R)", &P::GetDadosISSCuritiba, 2, "R - Caracteriza retenção na fonte"},
      {"DadosISSCuritiba 0 (en dash)", &P::GetDadosISSCuritiba, 0, "N – Documento fiscal normal"},
      {"CondicaoPagamento 0 (no blanks)", &P::GetDescTipoCondicaoPagamento, 0, "1-Vista"},
      {"SpedMotivoInventario 5 (full stop)", &P::GetSpedMotivoInventario, 5,
       "6 - Para controle das mercadorias sujeitas ao regime de substituição tributária - restituição/ressarcimento/complementação."},
      {"ModeloReinf 2", &P::GetDescricaoModeloReinf, 2, "EFD-Reinf analítico"},
      {"SatTipoIdentificacao 1", &P::GetSatTipoIdentificacao, 1, "CNPJ"},
      {"AuditorDocsConferencia 13", &P::GetDescAuditorDocsConferencia, 13, "Base ICMS"},
      {"DaconTipoEntidade 13", &P::GetDescDaconTipoEntidade, 13, "13 - Associação de Poupança e Empréstimo"},
  };
  // EXPECT rather than ASSERT lets the loop go on, so one run reports every wrong caption by name.
  for (const TCasoLegenda& wCaso : wCasos) EXPECT_EQ(wCaso.Funcao(wCaso.Item), wCaso.Esperado) << wCaso.Nome;
}

TEST(uUtil_YK, NomeDoSistemaNaLegenda) {
  // TAmbiente keeps the name between calls, so the caption depends on the latest SetNomeSistema
  // and is built when asked for. A test that reads this caption has to set the name first.
  TAmbiente::SetNomeSistema("Sistema Teste");
  EXPECT_EQ(P::GetDescTipoExpSpedICMS(tesPadraoRamso), "0 – Padrão Sistema Teste (código participante)");
  TAmbiente::SetNomeSistema("");
  // Looks for the marker itself, not for a whole caption: whatever the name is, the placeholder
  // must have been replaced.
  EXPECT_EQ(P::GetDescTipoExpSpedICMS(tesPadraoRamso).find("#SISTEMA#"), std::string::npos);
}

// The EFD exports cut their codes out of these captions.
TEST(uUtil_YK, CodigosCortadosDasLegendas) {
  std::vector<std::string> wOrigens;
  // Count bounds the walk, so a value added to the enumeration yields an extra entry and fails the
  // comparison until its code is listed here.
  for (int16_t i = 0; i < TypeInfo<TTipoIndicadorOrigemProcesso>()->Count; ++i)
    wOrigens.push_back(P::GetDescIndicadorOrigemProcesso(i).substr(0, 1));
  // The last code is "9" at index 3, which shows that the code comes from the caption's first
  // character and cannot be computed from the value.
  EXPECT_EQ(wOrigens, (std::vector<std::string>{"0", "1", "2", "9"}));

  std::vector<std::string> wSituacoes;
  // Codes have two or three digits, so three characters are cut and trimmed: "01" comes with a
  // blank behind it, "101" fills the cut. Index 7 gives "99" and index 8 gives "101", so position
  // and code part ways here too.
  for (int16_t i = 0; i < TypeInfo<TTInfCompSped>()->Count; ++i)
    wSituacoes.push_back(Trim(P::GetDescricaoInfCompSped(i).substr(0, 3)));
  EXPECT_EQ(wSituacoes,
            (std::vector<std::string>{"01", "02", "03", "04", "05", "06", "07", "99", "101", "102", "103"}));
}

// Googletest builds a new fixture for each TEST_F, so each test starts with its own combo box and
// no list carries over from another test.
class TComboTest : public ::testing::Test {
protected:
  // Copies the list in index order, so comparing the result checks the count, the captions and
  // their positions at once.
  std::vector<std::string> Itens() const {
    std::vector<std::string> wItens;
    for (int i = 0; i < FCombo.Items()->Count(); ++i) wItens.push_back(FCombo.Items()->Strings(i));
    return wItens;
  }
  // Created without an owner: the combo box is a plain member and lives exactly as long as the
  // fixture.
  TComboBox FCombo{nullptr};
};

TEST_F(TComboTest, PreencheComAsLegendasNaOrdemDosValores) {
  P::combo(&FCombo, TypeInfo<TTipoTermos>());
  EXPECT_EQ(Itens(), (std::vector<std::string>{"Entradas", "Saídas", "Serviços", "Apuração de IPI", "Apuração de ICMS",
                                               "Inventário"}));
  // The fill also selects the first entry. Callers that need another value selected must set the
  // index after the fill, not before it.
  EXPECT_EQ(FCombo.ItemIndex(), 0);
  EXPECT_EQ(FCombo.Text(), "Entradas");
}

TEST_F(TComboTest, PrimeiraLegendaVaziaViraItemVazio) {
  P::combo(&FCombo, TypeInfo<TPercentualAliqInterEstadual>());
  // ASSERT stops the test here on a wrong count, so that Strings(5) below is not read past the end
  // of a shorter list.
  ASSERT_EQ(FCombo.Items()->Count(), 6);
  EXPECT_EQ(FCombo.Items()->Strings(0), "");
  EXPECT_EQ(FCombo.Items()->Strings(5), "Percentual fixo");

  // The same combo box is filled a second time. Four items, not ten, prove that a fill replaces
  // the old list instead of appending to it.
  P::combo(&FCombo, TypeInfo<TSituacaoNFeAuditorDocs>());
  EXPECT_EQ(Itens(), (std::vector<std::string>{"", "Autorizada", "Cancelada", "Denegada"}));
}

TEST_F(TComboTest, TipoSemFuncaoDeLegendaDeixaListaVazia) {
  // An old entry is added and selected first; otherwise an empty list after the call would not
  // show that the fill clears the box even when it has nothing to put in.
  FCombo.Items()->Add("antigo");
  FCombo.SetItemIndex(0);
  P::combo(&FCombo, TypeInfo<TTypeCodeYK>());
  EXPECT_EQ(FCombo.Items()->Count(), 0);
  // Item index 0 of an empty list chooses nothing, as on the platform.
  EXPECT_EQ(FCombo.ItemIndex(), -1);
  EXPECT_EQ(FCombo.Text(), "");
  // Types with a caption function that the fill does not dispatch.
  for (const TEnumTypeInfo* wTipo :
       {TypeInfo<TEspDespTipoReceita>(), TypeInfo<TTipoAtividadeSped>(), TypeInfo<TTipoDeclaranteDmed>()}) {
    // Two of these types share their names with types of enlace that do get a list in the next
    // test. Using the wrong namespace therefore compiles and leaves the box empty, with no other
    // sign.
    P::combo(&FCombo, wTipo);
    EXPECT_EQ(FCombo.Items()->Count(), 0) << wTipo->Name;
  }
}

TEST_F(TComboTest, TiposDoModuloDeConexao) {
  // Same type name as in the previous test, yet here the captions appear: the fill tells the types
  // apart by the TypeInfo record it is given.
  P::combo(&FCombo, TypeInfo<enlace::TTipoAtividadeSped>());
  EXPECT_EQ(Itens(), (std::vector<std::string>{"0 - Industrial ou equiparado a industrial", "1 - Outros"}));
  P::combo(&FCombo, TypeInfo<enlace::TTipoDeclaranteDmed>());
  EXPECT_EQ(FCombo.Items()->Count(), 4);
  P::combo(&FCombo, TypeInfo<enlace::TTipoEscolaridade>());
  // The 14 entries have indexes 0 to 13, so the ASSERT also guards the read of the last one below.
  ASSERT_EQ(FCombo.Items()->Count(), 14);
  EXPECT_EQ(FCombo.Items()->Strings(13), "Não-informado");
  P::combo(&FCombo, TypeInfo<enlace::TTipoGiaESGer>());
  EXPECT_EQ(Itens(), (std::vector<std::string>{"N - Normal", "F - Fundap", "S - Sem fundap"}));
}

// The freight list shows the captions whose codes match the values, so the item index is the value.
TEST_F(TComboTest, IndicadorDeFreteMostraLegendasDosValores) {
  // Code and index agree for 0, 1 and 2, but "9 - Sem cobrança de frete" sits at index 3. Code
  // that reads this box must take the item index as the value and not parse the number from the
  // caption.
  P::combo(&FCombo, TypeInfo<TTipoIndFrete>());
  EXPECT_EQ(Itens(), (std::vector<std::string>{"0 - Por conta do emitente", "1 - Por conta do destinatário/remetente",
                                               "2 - Por conta de terceiros", "9 - Sem cobrança de frete"}));
}

}  // namespace
}  // namespace escrita
