// The consultation of an exchange plan's rows: the statement, its opening, and the incremental
// search of the consultation grid.

#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/controles/Telas_Empresa_Padrao_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace PlanoTrocaConsulta_ {

using TTrecho = TTextoSQL::TTrecho;

// Tax kinds of the sums (BDCODTPIMP of OKA_BASE_TTIPOTROCA) and the suffix of their columns.
struct TImpostoSoma {
  int Codigo;
  TTrecho Nome;
};
const TImpostoSoma cImpostos[] = {
    {1, "ICMS"},     {2, "ICMSST"},     {3, "IPI"},      {4, "PIS"},         {5, "COFINS"},       {6, "ICMSC197"},
    {20, "ICMSC597"}, {7, "RETPIS"},    {8, "RETCOFINS"}, {9, "RETCSLL"},    {10, "RETIRRF"},     {11, "RETINSS"},
    {12, "ISS"},     {13, "RETISS"},    {14, "ICMSSTRET"}, {15, "ICMSEFETIVO"}, {16, "FCPOP"},      {17, "CSLL"},
    {18, "IRRF"},    {19, "ICMSD197"},  {21, "ICMSMONOFASICO"},
};

// A flag of a sum or subtraction row and the text it shows, in the order of the list.
struct TRotulo {
  TTrecho Flag;
  TTrecho Texto;
};
const TRotulo cSomas[] = {
    {"S.BDSOMANFPROD", "'Valor NF/Produto, '"},
    {"S.BDSOMADESPACE", "'Despesas acessórias, '"},
    {"S.BDSOMAFRETE", "'Valor do frete, '"},
    {"S.BDSOMAIPI", "'Valor do IPI, '"},
    {"S.BDSOMAST", "'Substituição tributária, '"},
    {"S.BDSOMAREDBC", "'Redução da base de cálculo, '"},
    {"S.BDSOMABASEISS", "'Base ISS, '"},
    {"S.BDSOMAICMS", "'Valor ICMS, '"},
    {"S.BDSOMADESCONTO", "'Desconto, '"},
    {"S.BDSOMAISS", "'Valor do ISS, '"},
    {"S.BDSOMAPEDAGIO", "'Valor do pedágio, '"},
    {"S.BDSOMABCICMSST", "'Base ICMS ST, '"},
    {"S.BDSOMAVLRSEGURO", "'Valor do seguro, '"},
    {"S.BDSOMAFCP", "'FCP OP, '"},
    {"S.BDSOMAABATNT", "'Abatimento, '"},
    {"S.BDSOMAICMSCONC", "'ICMS concomitante, '"},
    {"S.BDSOMABCICMS", "'Base ICMS, '"},
    {"S.BDSOMAIPIORIGINAL", "'IPI Original, '"},
    {"S.BDSOMAICMSMONORETANT", "'ICMS Monofásico Ret. Ant, '"},
    {"S.BDSOMAICMSMONO", "'ICMS Monofásico, '"},
    {"S.BDSOMAQTD", "'Quantidade, '"},
};
const TRotulo cSubtracoes[] = {
    {"S.BDSUBNFPROD", "'Valor NF/Produto, '"},
    {"S.BDSUBDESPACE", "'Despesas acessórias, '"},
    {"S.BDSUBFRETE", "'Valor do frete, '"},
    {"S.BDSUBDESC", "'Desconto, '"},
    {"S.BDSUBIPI", "'Valor do IPI, '"},
    {"S.BDSUBST", "'Substituição tributária, '"},
    {"S.BDSUBREDBC", "'Redução da base de cálculo, '"},
    {"S.BDSUBBASEISS", "'Base ISS, '"},
    {"S.BDSUBICMS", "'Valor ICMS, '"},
    {"S.BDSUBDESCONTO", "'Desconto, '"},
    {"S.BDSUBISS", "'Valor do ISS, '"},
    {"S.BDSUBPEDAGIO", "'Valor do pedágio, '"},
    {"S.BDSUBBCICMSST", "'Base ICMS ST, '"},
    {"S.BDSUBVLRSEGURO", "'Valor do seguro, '"},
    {"S.BDSUBABATNT", "'Abatimento, '"},
    {"S.BDSUBFCP", "'FCP OP, '"},
    {"S.BDSUBICMSCONC", "'ICMS concomitante, '"},
    {"S.BDSUBBCICMS", "'Base ICMS, '"},
    {"S.BDSUBIPIORIGINAL", "'IPI Original, '"},
    {"S.BDSUBICMSMONORETANT", "'ICMS Monofásico Ret. Ant, '"},
    {"S.BDSUBICMSMONO", "'ICMS Monofásico, '"},
    {"S.BDSUBICMSDIFAL", "'Valor do Difal, '"},
};

// The labels of the flags set, each followed by ", ".
TTextoSQL Rotulos(const TRotulo* prRotulos, size_t prQtd) {
  TTextoSQL w;
  for (size_t i = 0; i < prQtd; ++i) {
    if (i) w << " || ";
    // VARCHAR, so that the texts not chosen add nothing (literals alone would be blank-padded).
    w << "IIF(UPPER(" << prRotulos[i].Flag << ") = 'TRUE', CAST(" << prRotulos[i].Texto << " AS VARCHAR(40)), '')";
  }
  return w;
}

TTextoSQL ListaSomas() {
  TTextoSQL w(
      "Select S.BDCODPLATROCA, S.BDCHAVE, S.BDCODTPIMP, SUBSTRING(BDVALOR FROM 1 FOR CHAR_LENGTH(BDVALOR) - 2) BDSOMA "
      "FROM  (SELECT S.BDCODPLATROCA, S.BDCHAVE, S.BDCODTPIMP, (");
  w << Rotulos(cSomas, std::size(cSomas)) << ") BDVALOR   FROM OKA_BASE_TSOMABC S  ) S WHERE S.BDVALOR <> ''";
  return w;
}

TTextoSQL ListaSubtracoes() {
  TTextoSQL w(
      "Select S.BDCODPLATROCA, S.BDCHAVE, S.BDCODTPIMP, SUBSTRING(BDVALOR FROM 1 FOR CHAR_LENGTH(BDVALOR) - 2) "
      "BDSUBTRACAO FROM  (SELECT S.BDCODPLATROCA, S.BDCHAVE, S.BDCODTPIMP, (");
  w << Rotulos(cSubtracoes, std::size(cSubtracoes))
    << ") BDVALOR   FROM OKA_BASE_TSUBTRACAOBC S   ) S  WHERE S.BDVALOR <> '' ";
  return w;
}

TTextoSQL SomasPorLinha() {
  TTextoSQL w("        SELECT P.BDCODPLATROCA BDCODPLATROCASOMASUB, P.BDCHAVE BDCHAVESOMASUB ");
  for (const auto& i : cImpostos) {
    w << "        ,  Max(IIF(TP.BDCODTPIMP = " << i.Codigo << ", SOMA.BDSOMA, '')) BDSOMA" << i.Nome
      << ", Max(IIF(TP.BDCODTPIMP = " << i.Codigo << ", SUBTRACAO.BDSUBTRACAO, ''))  BDSUBTRACAO" << i.Nome;
  }
  w << "        FROM  OKA_BASE_TPLANOACOESTROCA P "
       "        LEFT OUTER JOIN OKA_BASE_TTIPOTROCA tp ON (tp.BDCODPLATROCA = P.BDCODPLATROCA AND tp.BDCHAVE = P.BDCHAVE) "
       "        LEFT OUTER JOIN ("
    << ListaSomas()
    << ") Soma ON (Soma.BDCODPLATROCA = tp.BDCODPLATROCA AND Soma.BDCHAVE = tp.BDCHAVE AND Soma.BDCODTPIMP = "
       "tp.BDCODTPIMP) "
       "        LEFT OUTER JOIN ("
    << ListaSubtracoes()
    << ") Subtracao ON (Subtracao.BDCODPLATROCA = tp.BDCODPLATROCA AND Subtracao.BDCHAVE = tp.BDCHAVE AND "
       "Subtracao.BDCODTPIMP = tp.BDCODTPIMP) "
       "        group by P.BDCODPLATROCA, P.BDCHAVE ";
  return w;
}

// The plan rows with the descriptions of their codes.
TTextoSQL LinhasDescritas() {
  TTextoSQL w(
      " SELECT ACOES.*, MODLAN.bdMODELOSTR,"
      " CadPro.BDDESCRICAOUNICA,"
      " NCM.BDCLASSIFICACAO, NCM.BDNOMENCM,"
      " CSTICMSENT.bdcsticms bdcsticmsENT, CSTPISENT.bdcstpis bdcstpisENT, CSTCOFENT.bdcstcof bdcstcofENT,"
      " CSTIPIENT.bdcstipi bdcstipiENT,"
      " CSTICMSSAI.bdcsticms bdcsticmsSAI, CSTPISSAI.bdcstpis bdcstpisSAI, CSTCOFSAI.bdcstcof bdcstcofSAI,"
      " CSTIPISAI.bdcstipi bdcstipiSAI,"
      " CSTICMSENTFIL.bdcsticms bdcsticmsENTfil, CSTPISENTFIL.bdcstpis bdcstpisENTfil,"
      " CSTCOFENTFIL.bdcstcof bdcstcofENTfil, CSTIPIENTFIL.bdcstipi bdcstipiENTfil,"
      " CSTICMSSAIFIL.bdcsticms bdcsticmsSAIfil, CSTPISSAIFIL.bdcstpis bdcstpisSAIfil,"
      " CSTCOFSAIFIL.bdcstcof bdcstcofSAIfil, CSTIPISAIFIL.bdcstipi bdcstipiSAIfil,"
      " TER.BDNOMETER,"
      " FRETE100.BDCODIGO || ' - ' || COALESCE(FRETE100.BDDESCRICAO, '') BDFRETELANC100DESC,"
      " FRETEACAO.BDCODIGO || ' - ' || COALESCE(FRETEACAO.BDDESCRICAO, '') BDFRETELANCACAODESC,"
      " NATF.BDCODEXPNATF || ' - ' || COALESCE(NATF.BDDESCNATF, '') BDNATFLANCACAODESC,"
      " RENDPIS.BDCODNATRENDDESC || ' - ' || COALESCE(SUBSTRING(RENDPIS.BDDESC FROM 1 FOR 50), '') BDNATRENDPISDESC,"
      " RENDCOF.BDCODNATRENDDESC || ' - ' || COALESCE(SUBSTRING(RENDCOF.BDDESC FROM 1 FOR 50), '') BDNATRENDCOFINSDESC,"
      " RENDCSLL.BDCODNATRENDDESC || ' - ' || COALESCE(SUBSTRING(RENDCSLL.BDDESC FROM 1 FOR 50), '') BDNATRENDCSLLDESC,"
      " RENDIRRF.BDCODNATRENDDESC || ' - ' || COALESCE(SUBSTRING(RENDIRRF.BDDESC FROM 1 FOR 50), '') BDNATRENDIRRFDESC,"
      " OBSC195.BDNOMEOBS BDOBSC195DESC, OBSD195.BDNOMEOBS BDOBSD195DESC, OBSC595.BDNOMEOBS BDOBSC595DESC,"
      " AJUC197.BDCODAJUPAD || ' - ' || COALESCE(AJUC197.BDDESCAJU, '') BDAJUC197DESC,"
      " AJUD197.BDCODAJUPAD || ' - ' || COALESCE(AJUD197.BDDESCAJU, '') BDAJUD197DESC,"
      " AJUC597.BDCODAJUPAD || ' - ' || COALESCE(AJUC597.BDDESCAJU, '') BDAJUC597DESC,"
      " AQUIRUR.BDCODAQUIRUR || ' - ' || COALESCE(AQUIRUR.BDDESCAQUIRUR, '') BDAQUIRURDESC,"
      " INDCOM.BDCODINDCOM || ' - ' || COALESCE(INDCOM.BDDESCRICAOINDCOM, '') BDINDCOMDESC,"
      " NATBCPIS.BDREGEXP BDNATBCPISACAODESC, NATBCCOF.BDREGEXP BDNATBCCOFACAODESC,"
      " NATRECPIS.BDNATREC BDNATRECPISACAODESC, NATRECCOF.BDNATREC BDNATRECCOFACAODESC,"
      " INDNATRET.BDREGEXP BDRETIND_NAT_RETDESC,"
      " CAST(COALESCE((SELECT M.BDNATUREZA FROM SP_MASCARA_CODNAT(ACOES.BDCODNAT) M),"
      "   (SELECT SUBSTRING(LIST(X.BDNATUREZA, ', ') FROM 1 FOR 300) FROM (SELECT M.BDNATUREZA"
      "     FROM OKA_BASE_TPLANOACOESTROCACFOPS CF LEFT JOIN SP_MASCARA_CODNAT(CF.BDCODNAT) M ON (1=1)"
      "     WHERE CF.BDCODPLATROCA = ACOES.BDCODPLATROCA AND CF.BDCHAVE = ACOES.BDCHAVE ORDER BY CF.BDCODNAT) X))"
      "   AS VARCHAR(300)) BDCODNATVARIAS,"
      " CAST((SELECT SUBSTRING(LIST(X.BDCODTER, ', ') FROM 1 FOR 300) FROM (SELECT L.BDCODTER"
      "   FROM OKA_BASE_TPLANOACOESTROCA_TER L WHERE L.BDCODPLATROCA = ACOES.BDCODPLATROCA"
      "   AND L.BDCHAVE = ACOES.BDCHAVE ORDER BY L.BDCODTER) X) AS VARCHAR(300)) BDCODTERVARIAS,"
      " CAST((SELECT SUBSTRING(LIST(X.BDNCMPROD, ', ') FROM 1 FOR 300) FROM (SELECT L.BDNCMPROD"
      "   FROM OKA_BASE_TPLANOACOESTROCA_NCM L WHERE L.BDCODPLATROCA = ACOES.BDCODPLATROCA"
      "   AND L.BDCHAVE = ACOES.BDCHAVE ORDER BY L.BDNCMPROD) X) AS VARCHAR(300)) BDNCMPRODVARIOS,"
      " CID.BDNOMCID,"
      " 'FALSE' BDVARIOSFILTROS"
      " FROM (SELECT * FROM OKA_BASE_TPLANOACOESTROCA ACOES    ) ACOES "
      " LEFT OUTER JOIN OKA_BASE_TTABMODELOLAN MODLAN ON (MODLAN.bdMODELO = ACOES.bdMODELO)"
      " LEFT OUTER JOIN TCADPRO CadPro ON (CadPro.bdCODPROD = ACOES.bdCODPROD)"
      " LEFT OUTER JOIN TNCM NCM ON (NCM.bdNCMPROD = ACOES.bdNCMPROD)"
      " LEFT OUTER JOIN OKA_BASE_TTABCSTICMS CSTICMSENT ON (CSTICMSENT.BDCODCSTICMS = ACOES.BDCODCSTICMSENTACAO)"
      " LEFT OUTER JOIN OKA_BASE_TTABCSTPIS CSTPISENT ON (CSTPISENT.BDCODCSTPIS = ACOES.BDCODCSTPISENTACAO)"
      " LEFT OUTER JOIN OKA_BASE_TTABCSTCOF CSTCOFENT ON (CSTCOFENT.BDCODCSTCOF = ACOES.BDCODCSTCOFENTACAO)"
      " LEFT OUTER JOIN OKA_BASE_TTABCSTIPI CSTIPIENT ON (CSTIPIENT.BDCODCSTIPI = ACOES.BDCODCSTIPIENTACAO)"
      " LEFT OUTER JOIN OKA_BASE_TTABCSTICMS CSTICMSSAI ON (CSTICMSSAI.BDCODCSTICMS = ACOES.BDCODCSTICMSSAIACAO)"
      " LEFT OUTER JOIN OKA_BASE_TTABCSTPIS CSTPISSAI ON (CSTPISSAI.BDCODCSTPIS = ACOES.BDCODCSTPISSAIACAO)"
      " LEFT OUTER JOIN OKA_BASE_TTABCSTCOF CSTCOFSAI ON (CSTCOFSAI.BDCODCSTCOF = ACOES.BDCODCSTCOFSAIACAO)"
      " LEFT OUTER JOIN OKA_BASE_TTABCSTIPI CSTIPISAI ON (CSTIPISAI.BDCODCSTIPI = ACOES.BDCODCSTIPISAIACAO)"
      " LEFT OUTER JOIN OKA_BASE_TTABCSTICMS CSTICMSENTFIL ON (CSTICMSENTFIL.BDCODCSTICMS = ACOES.BDCODCSTICMSENTFIL)"
      " LEFT OUTER JOIN OKA_BASE_TTABCSTPIS CSTPISENTFIL ON (CSTPISENTFIL.BDCODCSTPIS = ACOES.BDCODCSTPISENTFIL)"
      " LEFT OUTER JOIN OKA_BASE_TTABCSTCOF CSTCOFENTFIL ON (CSTCOFENTFIL.BDCODCSTCOF = ACOES.BDCODCSTCOFENTFIL)"
      " LEFT OUTER JOIN OKA_BASE_TTABCSTIPI CSTIPIENTFIL ON (CSTIPIENTFIL.BDCODCSTIPI = ACOES.BDCODCSTIPIENTFIL)"
      " LEFT OUTER JOIN OKA_BASE_TTABCSTICMS CSTICMSSAIFIL ON (CSTICMSSAIFIL.BDCODCSTICMS = ACOES.BDCODCSTICMSSAIFIL)"
      " LEFT OUTER JOIN OKA_BASE_TTABCSTPIS CSTPISSAIFIL ON (CSTPISSAIFIL.BDCODCSTPIS = ACOES.BDCODCSTPISSAIFIL)"
      " LEFT OUTER JOIN OKA_BASE_TTABCSTCOF CSTCOFSAIFIL ON (CSTCOFSAIFIL.BDCODCSTCOF = ACOES.BDCODCSTCOFSAIFIL)"
      " LEFT OUTER JOIN OKA_BASE_TTABCSTIPI CSTIPISAIFIL ON (CSTIPISAIFIL.BDCODCSTIPI = ACOES.BDCODCSTIPISAIFIL)"
      " LEFT OUTER JOIN SP_GET_PART_TROCA_CONSULTA(ACOES.BDCODPLATROCA, ACOES.BDCHAVE) TER ON (1=1)"
      " LEFT OUTER JOIN OKA_BASE_TTABINFRETE FRETE100 ON (FRETE100.BDORDEMFRETE = ACOES.BDORDEMFRETELANC100)"
      " LEFT OUTER JOIN OKA_BASE_TTABINFRETE FRETEACAO ON (FRETEACAO.BDORDEMFRETE = ACOES.BDORDEMFRETELANCACAO)"
      " LEFT OUTER JOIN OKA_BASE_TTABNATFRETE NATF ON (NATF.BDCODNATF = ACOES.BDCODNATFLANCACAO)"
      " LEFT OUTER JOIN OKA_BASE_TNATREND RENDPIS ON (RENDPIS.BDCODNATREND = ACOES.BDCODNATRENDPIS)"
      " LEFT OUTER JOIN OKA_BASE_TNATREND RENDCOF ON (RENDCOF.BDCODNATREND = ACOES.BDCODNATRENDCOFINS)"
      " LEFT OUTER JOIN OKA_BASE_TNATREND RENDCSLL ON (RENDCSLL.BDCODNATREND = ACOES.BDCODNATRENDCSLL)"
      " LEFT OUTER JOIN OKA_BASE_TNATREND RENDIRRF ON (RENDIRRF.BDCODNATREND = ACOES.BDCODNATRENDIRRF)"
      " LEFT OUTER JOIN OKA_BASE_TOBSERVACAO OBSC195 ON (OBSC195.BDCODOBS = ACOES.BDCODOBSC195)"
      " LEFT OUTER JOIN OKA_BASE_TOBSERVACAO OBSD195 ON (OBSD195.BDCODOBS = ACOES.BDCODOBSD195)"
      " LEFT OUTER JOIN OKA_BASE_TOBSERVACAO OBSC595 ON (OBSC595.BDCODOBS = ACOES.BDCODOBSC595)"
      " LEFT OUTER JOIN OKA_BASE_TTABCODAJU AJUC197 ON (AJUC197.BDCODAJU = ACOES.BDCODAJUC197)"
      " LEFT OUTER JOIN OKA_BASE_TTABCODAJU AJUD197 ON (AJUD197.BDCODAJU = ACOES.BDCODAJUD197)"
      " LEFT OUTER JOIN OKA_BASE_TTABCODAJU AJUC597 ON (AJUC597.BDCODAJU = ACOES.BDCODAJUC597)"
      " LEFT OUTER JOIN TAQUISICAO_RURAL AQUIRUR ON (AQUIRUR.BDCODAQUIRUR = ACOES.BDCODAQUIRURACAO)"
      " LEFT OUTER JOIN OKA_BASE_TTABINDCOMPJ INDCOM ON (INDCOM.BDORDEMINDCOM = ACOES.BDORDEMINDCOM)"
      " LEFT OUTER JOIN OKA_BASE_TNATBCPISCOFINS NATBCPIS ON (NATBCPIS.BDCODNATBC = ACOES.BDCODNATBCPISACAO)"
      " LEFT OUTER JOIN OKA_BASE_TNATBCPISCOFINS NATBCCOF ON (NATBCCOF.BDCODNATBC = ACOES.BDCODNATBCCOFACAO)"
      " LEFT OUTER JOIN OKA_BASE_TTAB_NATREC NATRECPIS ON (NATRECPIS.BDCODNATREC = ACOES.BDCODNATRECPISACAO)"
      " LEFT OUTER JOIN OKA_BASE_TTAB_NATREC NATRECCOF ON (NATRECCOF.BDCODNATREC = ACOES.BDCODNATRECCOFACAO)"
      " LEFT OUTER JOIN OKA_BASE_TIND_NAT_RET INDNATRET ON (INDNATRET.BDCODIND_NAT_RET = ACOES.BDRETCODIND_NAT_RET)"
      " LEFT OUTER JOIN TCIDADE CID ON (CID.BDCODCID = ACOES.BDCODCID)");
  return w;
}

// A column of the consultation named by the grid: a plain name, and one of the statement's columns
// when the grid's object knows them.
bool ColunaDaConsulta(TDAOFactory* prDAO, const std::string& prCampo) {
  if (prCampo.empty()) return false;
  for (char c : prCampo)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  if (!prDAO || prDAO->FieldCount() == 0) return true;
  return prDAO->FindField(prCampo) != nullptr;
}

}  // namespace PlanoTrocaConsulta_

using namespace PlanoTrocaConsulta_;

std::string TOKA_BASE_TPLANOACOESTROCAMGR::GetSQLConsulta(int prCodPlaTroca, const TTextoSQL& prFiltro,
                                                          const TTextoSQL& prOrdem, bool prFiltroNoPlano,
                                                          bool prOrdemNoPlano) {
  TTextoSQL wMeio("   SELECT P.*   FROM ( ");
  wMeio << LinhasDescritas() << "   ) P ";
  TTextoSQL wOnde;
  if (prCodPlaTroca > 0) wOnde << " bdCODPLATROCA = " << prCodPlaTroca;
  if (!prFiltro.Vazio() && prFiltroNoPlano) {
    if (!wOnde.Vazio()) wOnde << " and ";
    wOnde << prFiltro;
  }
  if (!wOnde.Vazio()) wMeio << " WHERE " << wOnde;
  if (!prOrdem.Vazio() && prOrdemNoPlano) wMeio << " order by  " << prOrdem;

  TTextoSQL w(" SELECT p.BDNOMETER AS BDNOMETERVARIAS,         P.*, SomaSub.*  FROM ( ");
  w << wMeio << " ) P  LEFT OUTER JOIN ( " << SomasPorLinha()
    << " ) SOMASUB ON (SOMASUB.BDCODPLATROCASOMASUB = P.BDCODPLATROCA AND SOMASUB.BDCHAVESOMASUB = P.BDCHAVE) ";
  if (!prFiltro.Vazio() && !prFiltroNoPlano) w << " WHERE " << prFiltro;
  if (!prOrdem.Vazio() && !prOrdemNoPlano) w << " order by " << prOrdem;
  return w.Texto();
}

void TOKA_BASE_TPLANOACOESTROCAMGR::Select_Consulta(int prCodPlaTroca, const TTextoSQL& prFiltro) {
  FCodPlaTroca = prCodPlaTroca;
  SetCompentencia(GetRefMicro());
  CommandText(GetSQLConsulta(prCodPlaTroca, prFiltro, TTextoSQL(), true, true));
}

std::string TOKA_BASE_TPLANOACOESTROCAMGR::GetSQLConsultaF9(TComponent* prSender, const std::string& prCampoOrdem,
                                                            const std::string& prFiltro, bool prAscendente,
                                                            bool /*prSomenteEstrutura*/, int /*prReferencia*/,
                                                            bool prQualquerParte, const std::string& prCampoFiltro,
                                                            const std::string& /*prSelect*/) {
  TfrConsulta_Padrao_KVT* wTela = nullptr;
  for (TComponent* c = prSender; c && !wTela; c = c->Owner()) wTela = dynamic_cast<TfrConsulta_Padrao_KVT*>(c);
  if (!wTela) return std::string();
  auto* wPlano = dynamic_cast<TOKA_BASE_TPLANOACOESTROCAMGR*>(wTela->GetDAOConsulta());
  if (!wPlano) return std::string();

  // The typed text is a value: quoted, never part of the statement's text.
  // The participant name the outer level shows as BDNOMETERVARIAS is the row's BDNOMETER.
  auto wColuna = [](const std::string& prCampo) {
    return SameText(prCampo, "BDNOMETERVARIAS") ? std::string("BDNOMETER") : prCampo;
  };
  TTextoSQL wCondicao;
  if (!prFiltro.empty() && ColunaDaConsulta(wPlano, prCampoFiltro)) {
    const std::string wPadrao = (prQualquerParte ? "%" : "") + AnsiUpperCase(prFiltro) + "%";
    if (SameText(prCampoFiltro, "BDCODNATVARIAS")) {
      wCondicao << "EXISTS (SELECT 1 FROM OKA_BASE_TPLANOACOESTROCACFOPS CF WHERE CF.BDCODPLATROCA = P.BDCODPLATROCA"
                   " AND CF.BDCHAVE = P.BDCHAVE AND CAST(CF.BDCODNAT AS VARCHAR(20)) LIKE ";
      wCondicao.Literal(wPadrao) << ")";
    } else {
      wCondicao << "UPPER(CAST(";
      wCondicao.Identificador(wColuna(prCampoFiltro)) << " AS VARCHAR(1000))) LIKE ";
      wCondicao.Literal(wPadrao);
    }
  }
  TTextoSQL wOrdem;
  if (ColunaDaConsulta(wPlano, prCampoOrdem)) {
    wOrdem.Identificador(wColuna(prCampoOrdem));
    if (prAscendente)
      wOrdem << " ascending ";
    else
      wOrdem << " descending ";
  }
  auto wNoPlano = [](const std::string& prCampo) {
    const std::string w = UpperCase(prCampo);
    return !(w.compare(0, 6, "BDSOMA") == 0 || w.compare(0, 11, "BDSUBTRACAO") == 0);
  };
  return GetSQLConsulta(wPlano->GetCodPlaTroca(), wCondicao, wOrdem, wNoPlano(prCampoFiltro),
                        wNoPlano(prCampoOrdem));
}

}  // namespace escrita
