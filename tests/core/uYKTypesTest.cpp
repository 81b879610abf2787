// Ordinals of the shared enumerations are stored in the database and compared in SQL: these
// tests pin the values where a slip is most likely (long lists, late additions, odd names).

#include <gtest/gtest.h>

#include "core/uYKTypes.h"
#include "core/uYKTypesInfo.h"
#include "core/uYKWebTypes.h"

namespace escrita {
namespace {

// Pairs an enumerator with the number it must keep. Valor is a plain int so that one table can
// hold enumerators of many enumerations, which works because they convert to int implicitly; Nome
// is there to identify the row in a failure.
struct TOrdinalCase {
  const char* Nome;
  int Valor;
  int Esperado;
};

// An enumerator inserted in the middle shifts all that follow without an explicit value: one
// placed before tcMovSaiLocCol would turn its 50 into 51, and rows stored with 50 would then mean
// something else. A failing row calls for moving the new enumerator, not for changing the expected
// number. The accents in toContábil and tsPetróleo are part of the identifiers, so the file's
// encoding must be preserved.
TEST(uYKTypes, OrdinaisFixos) {
  const TOrdinalCase wCasos[] = {
      {"tlDemDocOpAqui", tlDemDocOpAqui, 4},
      {"tlRecebimento", tlRecebimento, 7},
      {"NatTodas", NatTodas, 3},
      {"tltReducaoZ", tltReducaoZ, 7},
      {"tltServRec", tltServRec, 6},
      {"ltClassificacaoYK", ltClassificacaoYK, 13},
      {"ltTipoOutrosCreditos", ltTipoOutrosCreditos, 2},
      {"tcNenhum_Codigo", tcNenhum_Codigo, 0},
      {"tcDocARef", tcDocARef, 49},
      {"tcMovSaiLocCol", tcMovSaiLocCol, 50},
      {"tcLanC590", tcLanC590, 56},
      {"tcConf", tcConf, 360},
      {"tcEmpImobiliarios", tcEmpImobiliarios, 349},
      {"tcUnidImobiliarias", tcUnidImobiliarias, 350},
      {"tcLanCartaoCreditoDirf", tcLanCartaoCreditoDirf, 399},
      {"tcContratoImob", tcContratoImob, 400},
      {"tcTabClassEneTel62", tcTabClassEneTel62, 549},
      {"tcVinculoMajoracaoitem", tcVinculoMajoracaoitem, 551},
      {"tcCodigoConfiguracaoGIA", tcCodigoConfiguracaoGIA, 1},
      {"tmChaveNF3e", tmChaveNF3e, 6},
      {"tmCodigoAutorizacaoSP", tmCodigoAutorizacaoSP, 2},
      {"tbIndicadorFrete", tbIndicadorFrete, 8},
      {"tbIndFrete", tbIndFrete, 27},
      {"tbTipoLancamentoYK", tbTipoLancamentoYK, 33},
      {"tbEscolaridade", tbEscolaridade, 147},
      {"TbTipoUnidadeMedida", TbTipoUnidadeMedida, 150},
      {"tbModeloD500", tbModeloD500, 154},
      {"SP", SP, 25},
      {"TT", TT, 26},
      {"ZF", ZF, 27},
      {"ND", ND, 28},
      {"ttoPgto", ttoPgto, 20},
      {"ttoOUTRASRET", ttoOUTRASRET, 47},
      {"toContábil", toContábil, 1},
      {"tsPetróleo", tsPetróleo, 0},
      {"tctTipoNatRec", tctTipoNatRec, 8},
      {"tcaParticipante", tcaParticipante, 8},
      {"tcReceb", tcReceb, 5},
      {"tfsemcobranca", tfsemcobranca, 3},
      {"tfOutrosRed", tfOutrosRed, 3},
      {"tiobEmprParcial", tiobEmprParcial, 2},
      {"tiNull", tiNull, 3},
      {"tiVazio", tiVazio, 2},
      {"ticPERSEDecAdm", ticPERSEDecAdm, 10},
      {"tfRecValOpICMS", tfRecValOpICMS, 3},
      {"tfSemDados", tfSemDados, 4},
      {"tiNFCom_subs", tiNFCom_subs, 1},
      {"tumVintena", tumVintena, 4},
      {"ttlNao_optante", ttlNao_optante, 3},
      {"te13", te13, 13},
      {"adcBaseICMS", adcBaseICMS, 13},
      {"tvsICMSEfetivoEstorno", tvsICMSEfetivoEstorno, 6},
      {"ttasnAnexoVI", ttasnAnexoVI, 7},
      {"tesPadraoRamso", tesPadraoRamso, 0},
      {"tiCNPJ", tiCNPJ, 1},
      {"snApenasCanceladas", snApenasCanceladas, 2},
  };
  for (const TOrdinalCase& wCaso : wCasos) EXPECT_EQ(wCaso.Valor, wCaso.Esperado) << wCaso.Nome;
}

// Complements the fixed ordinals: a value appended at the end leaves those unchanged but alters
// the count. The caption tests also walk from 0 to Count - 1, so a wrong count would skip values
// or ask for ones that do not exist.
TEST(uYKTypes, QuantidadeDeValores) {
  struct TCaso {
    const TEnumTypeInfo* Tipo;
    int Esperado;
  };
  const TCaso wCasos[] = {
      {TypeInfo<TTipoLancamentoYK>(), 8},
      {TypeInfo<TTypeCodeYK>(), 552},
      {TypeInfo<TTypeComboBox_YK>(), 155},
      {TypeInfo<TEstado>(), 29},
      {TypeInfo<TTipoOnlineNat>(), 48},
      {TypeInfo<TLinkTypeYK>(), 14},
      {TypeInfo<TLinkTypeYK_AC>(), 1},
      {TypeInfo<TLinkTypeYK_SC>(), 3},
      {TypeInfo<TLinkTypeYK_TO>(), 1},
      {TypeInfo<TTInfCompSped>(), 11},
      {TypeInfo<TTipoDaconEntidade>(), 14},
      {TypeInfo<TConferenciaAuditorDocs>(), 14},
      {TypeInfo<TSatSituacaoNota>(), 3},
      {TypeInfo<enlace::TTipoEscolaridade>(), 14},
      {TypeInfo<enlace::TTipoAtividadeSped>(), 2},
  };
  // The type's own Name labels the failure, so the table needs no separate text column.
  for (const TCaso& wCaso : wCasos) EXPECT_EQ(wCaso.Tipo->Count, wCaso.Esperado) << wCaso.Tipo->Name;
}

TEST(uYKTypes, IdentidadeDoTipo) {
  // The same type always answers the same record; types of the same name in the connection
  // module are other types.
  EXPECT_EQ(TypeInfo<TTipoTermos>(), TypeInfo<TTipoTermos>());
  // Compares addresses, since the record's identity is what distinguishes types. Code that
  // receives a TEnumTypeInfo can rely on pointer comparison.
  EXPECT_NE(TypeInfo<TTipoAtividadeSped>(), TypeInfo<enlace::TTipoAtividadeSped>());
  EXPECT_NE(TypeInfo<TTipoDeclaranteDmed>(), TypeInfo<enlace::TTipoDeclaranteDmed>());
  // The counts of the paired types agree, so a mix-up would not show as a wrong number of values;
  // only the record's address gives it away.
  EXPECT_EQ(TypeInfo<TTipoAtividadeSped>()->Count, TypeInfo<enlace::TTipoAtividadeSped>()->Count);
  EXPECT_EQ(TypeInfo<TTipoDeclaranteDmed>()->Count, TypeInfo<enlace::TTipoDeclaranteDmed>()->Count);
  // Name carries no namespace although the type lives in escrita, so it suits messages but cannot
  // separate equally named types.
  EXPECT_EQ(TypeInfo<TTypeCodeYK>()->Name, "TTypeCodeYK");
}

}  // namespace
}  // namespace escrita
