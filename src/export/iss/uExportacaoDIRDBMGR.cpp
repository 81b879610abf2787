#include "export/iss/uExportacaoDIRDBMGR.h"

#include <memory>

#include "export/iss/uObjExportacaoISS.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacaoDIRDBMGR_ {

const char* const cNomeDIR = "DIR";

}  // namespace uExportacaoDIRDBMGR_

using namespace uExportacaoDIRDBMGR_;

TExportacaoDIRMGR* TExportacaoDIRMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoDIRMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

bool TExportacaoDIRMGR::Inicializa() {
  TExportacoesMunicipaisDBMGR::Inicializa();
  return true;
}

std::string TExportacaoDIRMGR::GetSQLDados() const {
  const std::string e = IntToStr(StrToIntDef(FEmpAtu, 0)), r = IntToStr(StrToIntDef(FRefAtu, 0));
  auto Parte = [](const std::string& prValor) { return "cast(" + prValor + " * X.BDREPRESENTACAO as numeric(15, 2))"; };
  return "select SER.BDNUMDOCINI BDNUMEROLOTE, SER.BDSERIE, coalesce(DIR.BDCODTIPODIR, 0) BDTIPO, "
         "substring(cast(SER.BDDATAEMISSAO as varchar(24)) from 1 for 10) || 'T00:00:01' BDDATAEMISSAO, "
         "NAT.BDCODNATOPSER BDNATUREZAOPERACAO, SER.BDREFLAN BDCOMPETENCIA, "
         "case when SER.BDCODSITNF = 0 then 1 else SER.BDCODSITNF end BDSTATUS, ITENS.BDVLRCONTAB BDVALORSERVICOS, " +
         Parte("coalesce(RET.BDVLRPIS, 0)") + " BDVALORPIS, " + Parte("coalesce(RET.BDVLRCOFINS, 0)") + " BDVALORCOFINS, " +
         Parte("coalesce(RET.BDVLRINSS, 0)") + " BDVALORINSS, " + Parte("coalesce(RET.BDVLRIR, 0)") + " BDVALORIR, " +
         Parte("coalesce(RET.BDVLRCSOCIAL, 0)") + " BDVALORCSLL, " + Parte("coalesce(RET.BDISSRET, 0)") +
         " BDVALORISSRETIDO, " + Parte("SER.BDDESCONTONOTA") +
         " BDDESCONTOINCONDICIONADO, "
         "case when RET.BDISSRET > 0 then 'True' else 'False' end BDISSRETIDO, ITENS.BDBCISSSER BDBASECALCULO, "
         "ITENS.BDALIQREDISSSER BDALIQUOTA, coalesce(ITENS.BDVLRISSSER, 0) BDVALORISS, "
         "ATV.BDCODMUNATVM BDITEMLISTASERVICO, ATV.BDDESCATVM BDDESCRICAOSERVICO, "
         "CIDSER.BDCODIBGE BDCODIGOMUNICIPIOSERVICO, PAISSER.BDCODSPED BDCODIGOPAISSERVICO, "
         "coalesce(TERREF.BDNOMETER, TER.BDNOMETER) BDRAZAOSOCIAL, TER.BDCGCTER BDCNPJCPFPRESTADOR, "
         "coalesce(TER.BDLOGRTER || ' ', '') || coalesce(TER.BDENDTER, '') BDENDERECO, TER.BDNUMTER BDNUMERO, "
         "TER.BDCOMPTER BDCOMPLEMENTO, TER.BDBAITER BDBAIRRO, C.BDCODIBGE BDCODIGOMUNICIPIO, UF.BDSIGLAUF BDUF, "
         "TER.BDCEPTER BDCEP, P.BDCODSPED BDCODIGOPAIS, TER.BDFONETER BDTELEFONE, TER.BDEMAILTER BDEMAIL, "
         "0 BDVALORDEDUCOES, 0 BDOUTRASRETENCOES, ITENS.BDBCISSSER BDVALORLIQUIDONFSE, 0 BDDESCONTOCONDICIONADO, "
         "0 BDVALORPRODUTOS "
         "from (select I.BDCODEMP, I.BDCHAVE, I.BDORDEM, cast(I.BDVLRCONTAB / R.BDVALORNOTA as numeric(15, 2)) "
         "BDREPRESENTACAO from OKA_EMP_TMOVSER R join OKA_EMP_TMOVSERITENS I on I.BDCODEMP = R.BDCODEMP and "
         "I.BDCHAVE = R.BDCHAVE where R.BDCODEMP = " + e + " and R.BDTIPLAN = 1 and R.BDREFLAN = " + r +
         " and R.BDVALORNOTA <> 0) X "
         "join OKA_EMP_TMOVSER SER on SER.BDCODEMP = X.BDCODEMP and SER.BDCHAVE = X.BDCHAVE "
         "join OKA_EMP_TMOVSERITENS ITENS on ITENS.BDCODEMP = X.BDCODEMP and ITENS.BDCHAVE = X.BDCHAVE and "
         "ITENS.BDORDEM = X.BDORDEM "
         "left join OKA_EMP_TMOVSERRET RET on RET.BDCODEMP = SER.BDCODEMP and RET.BDCHAVE = SER.BDCHAVE "
         "left join OKA_EMP_TMOVSERDIR DIR on DIR.BDCODEMP = SER.BDCODEMP and DIR.BDCHAVE = SER.BDCHAVE "
         "left join OKA_BASE_TNATOPSER NAT on NAT.BDORDEMNATOPSER = ITENS.BDORDEMNATOPSER "
         "join TTERCEIRO TER on TER.BDCODTER = SER.BDCODTER " +
         GetJoinTerceiroRef("TERREF", "SER.BDCODTER", StrToIntDef(FRefAtu, 0)) +
         "join TCIDADE C on C.BDCODCID = coalesce(TERREF.BDCODCID, TER.BDCODCID) "
         "join TUF UF on UF.BDCODUF = C.BDCODUF "
         "join TPAIS P on P.BDCODPAIS = coalesce(TERREF.BDCODPAIS, TER.BDCODPAIS) "
         "left join TATVMUNICIPAL ATV on ATV.BDCODATVM = ITENS.BDCODATVM "
         "join TCIDADE CIDSER on CIDSER.BDCODCID = SER.BDCODCID "
         "join TPAIS PAISSER on PAISSER.BDCODPAIS = coalesce(CIDSER.BDCODPAIS, 1058) "
         "order by SER.BDCHAVE, ITENS.BDORDEM";
}

void TExportacaoDIRMGR::AvisaDocumentosFora() {
  const std::string e = IntToStr(StrToIntDef(FEmpAtu, 0)), r = IntToStr(StrToIntDef(FRefAtu, 0));
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(
      "select SER.BDNUMDOCINI, SER.BDVALORNOTA, TER.BDCODTER, C.BDCODCID, UF.BDCODUF, P.BDCODPAIS, "
      "CIDSER.BDCODCID BDCIDSER, PAISSER.BDCODPAIS BDPAISSER from OKA_EMP_TMOVSER SER "
      "left join TTERCEIRO TER on TER.BDCODTER = SER.BDCODTER " +
      GetJoinTerceiroRef("TERREF", "SER.BDCODTER", StrToIntDef(FRefAtu, 0)) +
      "left join TCIDADE C on C.BDCODCID = coalesce(TERREF.BDCODCID, TER.BDCODCID) "
      "left join TUF UF on UF.BDCODUF = C.BDCODUF "
      "left join TPAIS P on P.BDCODPAIS = coalesce(TERREF.BDCODPAIS, TER.BDCODPAIS) "
      "left join TCIDADE CIDSER on CIDSER.BDCODCID = SER.BDCODCID "
      "left join TPAIS PAISSER on PAISSER.BDCODPAIS = coalesce(CIDSER.BDCODPAIS, 1058) "
      "where SER.BDCODEMP = " + e + " and SER.BDTIPLAN = 1 and SER.BDREFLAN = " + r +
      " and exists (select 1 from OKA_EMP_TMOVSERITENS I where I.BDCODEMP = SER.BDCODEMP and I.BDCHAVE = SER.BDCHAVE) "
      "order by SER.BDCHAVE");
  for (q->First(); !q->Eof(); q->Next()) {
    std::string wFalta;
    if (q->FN("BDVALORNOTA").AsCurrency() == Currency())
      wFalta = "valor da nota zero (a parte de cada item não pode ser calculada)";
    else if (q->FN("BDCODTER").IsNull())
      wFalta = "participante não cadastrado";
    else if (q->FN("BDCODCID").IsNull())
      wFalta = "cidade do participante não encontrada";
    else if (q->FN("BDCODUF").IsNull())
      wFalta = "UF da cidade do participante não encontrada";
    else if (q->FN("BDCODPAIS").IsNull())
      wFalta = "país do participante não encontrado";
    else if (q->FN("BDCIDSER").IsNull())
      wFalta = "cidade da prestação do serviço não informada";
    else if (q->FN("BDPAISSER").IsNull())
      wFalta = "país da cidade da prestação do serviço não encontrado";
    if (!wFalta.empty())
      AddInformativo("Empresa: " + FEmpAtu + ", documento: " + q->FN("BDNUMDOCINI").AsString() +
                         " - não exportado no DIR: " + wFalta + ".",
                     cNomeDIR);
  }
}

void TExportacaoDIRMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  LoopObjetoArquivo(
      cNomeDIR,
      [this] {
        AvisaDocumentosFora();
        return GetSQLDados();
      },
      [this](int) {
        auto w = std::make_unique<TExportacaoDIR>(nullptr, GetDaoEmpresa()->FN("BDCNPJEMP").AsString(),
                                                  GetDaoEmpresa()->FN("BDCODIBGE").AsInteger());
        w->Inicializa(nullptr);
        w->NumeroLote = GetValorEditLote();
        return std::unique_ptr<TExportacaoISS>(std::move(w));
      });
}

}  // namespace escrita
