// Block 0 of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBloco0.h"

#include <map>
#include <memory>

#include "core/uUnidadeMedidaDBMGR.h"
#include "core/uUtil_YK.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "export/sped_fiscal/uRegistrosEfdIcmsIpi.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TERCEIRO_EMPMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uBloco0_ {

// A text of the company's or the accountant's row without signs, trimmed.
std::string SemSinais(TDAOFactory* prDao, const char* prCampo) {
  return Trim(TiraTodosSinais(TDAOFactory::CampoTexto(prDao, prCampo)));
}

// Street type and street, or the street alone.
std::string Endereco(const std::string& prLogradouro, const std::string& prEndereco) {
  if (!Trim(prLogradouro).empty())
    return TBlocoPadrao::SetTiraPaip(prLogradouro) + " " + TBlocoPadrao::SetTiraPaip(prEndereco);
  return TBlocoPadrao::SetTiraPaip(prEndereco);
}

// A product's bar code as the file takes it: only a code of digits ("SEM GTIN" and other texts the
// registry may hold leave the field empty).
std::string CodigoBarras(const std::string& prEAN) {
  const std::string w = Trim(prEAN);
  if (w.empty() || w.find_first_not_of("0123456789") != std::string::npos) return std::string();
  return w;
}

// The name of a kind of area of the file's cost centres.
std::string NomeAreaCC(int prCC) {
  switch (prCC) {
    case 1: return "área operacional";
    case 2:
    case 5: return "área administrativa";
    case 3: return "área produtiva";
    default: return "área de apoio à produção";
  }
}

// The number of instalments of a good's ICMS credit by its appropriation split.
std::string NumeroParcelas(int prDividir) {
  switch (prDividir) {
    case 0: return "48";
    case 1: return "12";
    case 2: return "1";
    case 3: return "24";
    case 4: return "36";
    default: return std::string();
  }
}

// The company's account-code mode ("0" to "3"; "0" without parameters).
std::string ModoConta(TDaoAgregadoSped* prDao) {
  TOKA_INT_TSPEDICMSMGR* c = prDao->GetConfExpSped();
  if (!c || c->IsEmpty()) return "0";
  const std::string w = Trim(c->FN("BDTIPOEXPCONTA").AsString());
  return w.empty() ? std::string("0") : w;
}

}  // namespace uBloco0_

using namespace uBloco0_;

TBloco0::TBloco0(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

void TBloco0::Registros(TDaoAgregadoSped* DaoAgSped, TfrStatusProcesso* prStatus, TGuardaCodigo* prGuardaCodigo) {
  FDaoPrivado = DaoAgSped;
  FListaCodigosConta = prGuardaCodigo ? prGuardaCodigo : (FGuardaCodigos ? FGuardaCodigos->FListaCodigos : nullptr);
  const std::string wCaption =
      "Empresa: " + IntToStr(FDaoPrivado->GetCodEmp()) + " - Exportando registros cadastrais - bloco 0,";
  auto Passo = [&](const char* prRotulo) {
    if (prStatus) prStatus->setPrimaryStatusLabel(wCaption + prRotulo);
  };
  GetREG0000();
  Passo(" Reg:0001");
  GetREG0001();
  Passo(" Reg:0002");
  GetREG0002();
  Passo(" Reg:0005");
  GetREG0005();
  Passo(" Reg:0015");
  GetREG0015();
  Passo(" Reg:0100");
  GetREG0100();
  Passo(" Reg:0150");
  GetREG0150();
  Passo(" Reg:0190");
  GetREG0190_0200();
  Passo(" Reg:0300");
  GetREG0300();
  Passo(" Reg:0400");
  GetREG0400();
  Passo(" Reg:0450");
  GetREG0450();
  Passo(" Reg:0460");
  GetREG0460();
  Passo(" Reg:0500");
  GetREG0500();
  Passo(" Reg:0600");
  GetREG0600();
  Passo(" Reg:0990");
  GetREG0990();
}

// ---- registries named by the other blocks

void TBloco0::GetREG0150() {
  // Each collected participant (and city) as the registry view gives it at the period's start month,
  // then, against the same participant at the previous month, the fields that changed (0175).
  const TListaCodigosSped& wLista = *FGuardaCodigos->FListaCliFor;
  const TDateTime wIni = FDaoPrivado->GetDataIni();
  const TDateTime wDataAlt = wIni;
  TDAOFactory* g = FDaoPrivado->NovoDAOGER();
  auto Consulta = [&](TDAOFactory& prDao, int prCodigo, int prRef) {
    TTextoSQL w("SELECT TER.*, UF.BDSIGLAUF, PAIS.BDCODSPED, CID.BDCODIBGE, TerEmp.BDCODIGOARQUIVO FROM VW_TTERCEIRO "
                "TER LEFT JOIN TCIDADE CID ON CID.BDCODCID = TER.BDCODCID LEFT JOIN TUF UF ON UF.BDCODUF = TER.BDCODUF "
                "LEFT JOIN TPAIS PAIS ON PAIS.BDCODPAIS = TER.BDCODPAIS");
    w << TTERCEIRO_EMPMGR::getSQLParticipanteEmp(FDaoPrivado->GetCodEmp(), DateToRef(wIni), "TER");
    w << " WHERE TER.BDCODTER = " << prCodigo;
    prDao.SetCompentencia(prRef);
    prDao.CommandText(w.Texto());
  };
  std::unique_ptr<TSQLMGR> wAnt(TSQLMGR::CreateMgr(nullptr));
  for (int i = 0; i < wLista.Count(); ++i) {
    const auto* p = static_cast<const TListaParticipante*>(wLista.Objects(i));
    Consulta(*g, p->Codigo, DateToRef(wIni));
    const bool wExterior = Trim(g->CampoTexto("BDSIGLAUF")) == "EX";
    std::string wCNPJ = fRetornaCPF_CNPJ_Branco(Trim(TiraTodosSinais(g->CampoTexto("BDCGCTER"))));
    std::string wCPF;
    if (Length(Trim(wCNPJ)) != 14) std::swap(wCNPJ, wCPF);
    std::string wCodigo = g->IsEmpty() ? IntToStr(p->Codigo) : getCodParticipanteExp(*g, "BDCGCTER", "BDIETER");
    std::string wMunicipio;
    if (p->Cidade > 0) {
      // A participant collected with a city (the E310 mode): its line of that city.
      const std::string wIBGE = Trim(SetTiraPaip(FDaoPrivado->GetCidadeIBGE(p->Cidade, false)));
      wCodigo += "-" + wIBGE;
      wMunicipio = wIBGE;
    } else {
      wMunicipio = g->IsEmpty() ? std::string() : FDaoPrivado->GetCidadeIBGE(g->CampoInteiro("BDCODCID"), wExterior);
    }
    const int wCodSped = g->CampoInteiro("BDCODSPED");
    const std::string wPais = wCodSped != 0 ? IntToStr(wCodSped) : (!wExterior ? std::string("1058") : g->CampoTexto("BDCODSPED"));
    const std::string wSuframa = Trim(g->CampoTexto("BDINSCSUFRAMATER")) == "0" ? std::string()
                                                                               : SetTiraPaip(g->CampoTexto("BDINSCSUFRAMATER"));
    const std::string wNome = Copy(SetTiraPaip(Trim(g->CampoTexto("BDNOMETER"))), 1, 100);
    Linha(efd_icms_ipi::c0150, {wCodigo, wNome, wPais, wCNPJ, wCPF, SoNumeros(Trim(TiraTodosSinais(g->CampoTexto("BDIETER")))),
                   wMunicipio, wSuframa,
                   Trim(Copy(Endereco(g->CampoTexto("BDLOGRTER"), g->CampoTexto("BDENDTER")), 1, 60)),
                   Copy(Trim(g->CampoTexto("BDNUMTER")), 1, 10), SetTiraPaip(g->CampoTexto("BDCOMPTER")),
                   SetTiraPaip(g->CampoTexto("BDBAITER"))});
    if (FValidarExportacao && FInconsistencia && g->CampoInteiro("BDCODCID") <= 0)
      FInconsistencia->Add_Informativo("Cadastro participante: " + wCodigo + ", Nome: " + Trim(g->CampoTexto("BDNOMETER")) +
                                           " - O campo código do municipio está sem informação!",
                                       "Registro 0150 - Cadastro de participante", true);
    if (g->IsEmpty() || p->Cidade > 0) continue;
    // 0175: the previous month's row of the same IE and state.
    Consulta(*wAnt, p->Codigo, DateToRef(IncMonth(wIni, -1)));
    if (wAnt->IsEmpty() || wAnt->CampoTexto("BDIETER") != g->CampoTexto("BDIETER") ||
        wAnt->CampoTexto("BDSIGLAUF") != g->CampoTexto("BDSIGLAUF"))
      continue;
    static const std::pair<const char*, const char*> cCampos[] = {
        {"03", "BDNOMETER"}, {"04", "BDCODSPED"}, {"05", "BDCGCTER"}, {"08", "BDCODIBGE"}, {"09", "BDINSCSUFRAMATER"},
        {"10", "BDENDTER"},  {"11", "BDNUMTER"},  {"12", "BDCOMPTER"}, {"13", "BDBAITER"}};
    for (const auto& [wNr, wColuna] : cCampos) {
      const std::string wAnterior = Trim(wAnt->CampoTexto(wColuna));
      if (wAnterior.empty() || UpperCase(wAnterior) == UpperCase(Trim(g->CampoTexto(wColuna)))) continue;
      AddLinha(FListaBloco0, efd_icms_ipi::c0175, {wDataAlt, wNr, SetTiraPaip(wAnterior)});
    }
  }
}

void TBloco0::GetREG0190_0200() {
  // The products first (their units are collected while they are written), then the units placed
  // before them: 0190 stands before the first 0200.
  const std::string wIni = FormatDateTime("yyyymmdd", FDaoPrivado->GetDataIni());
  // 0221 (from 2023, the layout's first year with it) with the parameter on: the correlated items of
  // the company are products of the file too, collected before the walk.
  TOKA_INT_TSPEDICMSMGR* wConf = FDaoPrivado->GetConfExpSped();
  const bool wGera0221 = wIni >= "20230101" && wConf && !wConf->IsEmpty() && wConf->FindField("BDGERAR0221") &&
                         wConf->FN("BDGERAR0221").AsBoolean();
  std::unique_ptr<TSQLMGR> wCorrelacoes(TSQLMGR::CreateMgr(nullptr));
  if (wGera0221) {
    TTextoSQL c("SELECT COR.BDCODPROD, COR.BDCODITEM, COR.BDQTDPROD, VINC.BDCODSAIDA FROM TCADPRO_CORRELACAOITENS COR "
                "JOIN TCADPRO_VINC VINC ON (COR.BDCODITEM = VINC.BDCODPROD AND COR.BDCODEMP = VINC.BDCODEMP) "
                "WHERE COR.BDCODEMP = ");
    c << FDaoPrivado->GetCodEmp() << " AND VINC.BDCODTIPOSER = 1 ORDER BY COR.BDCODPROD, COR.BDCODITEM";
    wCorrelacoes->CommandText(c.Texto());
    for (wCorrelacoes->First(); !wCorrelacoes->Eof(); wCorrelacoes->Next()) {
      int wItem = 0;
      if (TryStrToInt(Trim(wCorrelacoes->CampoTexto("BDCODITEM")), wItem))
        FGuardaCodigos->SetSearchPro(wItem, Trim(wCorrelacoes->CampoTexto("BDCODSAIDA")), "");
    }
  }
  const TListaCodigosSped& wLista = *FGuardaCodigos->FListaPro;
  TDAOFactory* g = FDaoPrivado->NovoDAOGER();
  std::unique_ptr<TSQLMGR> wReferencia(TSQLMGR::CreateMgr(nullptr));
  const std::string wTitulo = PrefixoEmpresa() + "Registro 0200 - Cadastro de produtos";
  TLinhasProduto w0200;
  for (int i = 0; i < wLista.Count(); ++i) {
    const auto* p = static_cast<const TListaPro*>(wLista.Objects(i));
    const bool wVinculado = !p->CodigoSaida.empty();
    TTextoSQL w("SELECT V.BDCODPROD, V.BDCODSAIDA, COALESCE(V.BDDESCPROD, P.BDAPELIDOUNICO) AS BDDESCPROD, "
                "COALESCE(NULLIF(TRIM(V.BDCODIGOEAN), ''), P.BDCODIGOEAN) AS BDCODIGOEAN, V.BDNCMPROD, V.BDALIQICMS, COALESCE(V.BDCODUNIMED, 0) AS BDCODUNIMED, U.BDAPEUNIMED, "
                "COALESCE(V.BDCODTIPOSER, P.BDCODTIPOSER) AS BDCODTIPOSER, T.BDTIPOITEMEXP AS BDTIPOSER, G.BDGENERO, "
                "S.BDSERVICO, COALESCE(V.BDCODSER, P.BDCODSER) AS BDCODSER, COALESCE(V.BDCODGEN, P.BDCODGEN) AS "
                "BDCODGEN, N.BDCLASSIFICACAO, C.BDCLASSCEST, F.BDREGEXP FROM TCADPRO_VINC V "
                "LEFT JOIN TCADPRO P ON CAST(P.BDCODPROD AS VARCHAR(60)) = V.BDCODPROD "
                "LEFT JOIN OKA_BASE_TTABCOMBANP F ON F.BDCODCOMBANP = COALESCE(V.BDCODCOMBANP, P.BDCODCOMBANP) "
                "LEFT JOIN TUNIDADEMEDIDA U ON U.BDCODUNIMED = V.BDCODUNIMED "
                "LEFT JOIN TTIPO_SERVICO T ON T.BDTIPOSER = COALESCE(V.BDCODTIPOSER, P.BDCODTIPOSER) "
                "LEFT JOIN TGENEROPRO G ON G.BDCODGEN = COALESCE(V.BDCODGEN, P.BDCODGEN) "
                "LEFT JOIN TCODIGO_SERVICO S ON S.BDCODSER = COALESCE(V.BDCODSER, P.BDCODSER) "
                "LEFT JOIN TNCM N ON N.BDNCMPROD = V.BDNCMPROD "
                "LEFT JOIN TCEST C ON C.BDCODCEST = V.BDCODCEST WHERE V.BDCODEMP = ");
    w << FDaoPrivado->GetCodEmp();
    if (wVinculado) {
      w << " AND V.BDCODSAIDA = ";
      w.Literal(p->CodigoSaida);
    } else {
      w << " AND V.BDCODPROD = ";
      w.Literal(IntToStr(p->Codigo));
    }
    g->CommandText(w.Texto());
    bool wDoRegistro = false;
    if (g->IsEmpty() && !wVinculado) {
      wDoRegistro = true;
      // A product without link to the company: its registry row.
      TTextoSQL r("SELECT P.BDCODPROD, '' AS BDCODSAIDA, P.BDDESCRICAOUNICA AS BDDESCPROD, P.BDCODIGOEAN, '0' AS "
                  "BDNCMPROD, 0 AS BDALIQICMS, 0 AS BDCODUNIMED, '' AS BDAPEUNIMED, P.BDCODTIPOSER, T.BDTIPOITEMEXP AS "
                  "BDTIPOSER, G.BDGENERO, S.BDSERVICO, P.BDCODSER, P.BDCODGEN, '' AS BDCLASSIFICACAO, '' AS BDCLASSCEST "
                  "FROM TCADPRO P LEFT JOIN TTIPO_SERVICO T ON T.BDTIPOSER = P.BDCODTIPOSER "
                  "LEFT JOIN TGENEROPRO G ON G.BDCODGEN = P.BDCODGEN LEFT JOIN TCODIGO_SERVICO S ON S.BDCODSER = "
                  "P.BDCODSER WHERE P.BDCODPROD = ");
      r << p->Codigo;
      g->CommandText(r.Texto());
    }
    if (g->IsEmpty()) continue;
    const std::string wCodigo = !Trim(g->CampoTexto("BDCODSAIDA")).empty() ? Trim(g->CampoTexto("BDCODSAIDA"))
                                                                          : Trim(g->CampoTexto("BDCODPROD"));
    const std::string wProdSer = UpperCase(Trim(p->IsProdutoSer));
    std::string wUnid = wProdSer == "TRUE" || wProdSer == "1" ? std::string("UN") : Trim(g->CampoTexto("BDAPEUNIMED"));
    if (!wUnid.empty()) FGuardaCodigos->SetSearchUM(wUnid);
    std::string wTipo = Trim(g->CampoTexto("BDTIPOSER"));
    if (wTipo.empty()) wTipo = "00";
    // The product's own NCM: its 8 digits (a code kept without its leading zero takes it back); none
    // when the registry has none (never "00000000").
    std::string wNCMProprio = Trim(TiraTodosSinais(g->CampoTexto("BDNCMPROD")));
    if (wNCMProprio.find_first_not_of('0') == std::string::npos || wNCMProprio.size() > 8)
      wNCMProprio.clear();
    else
      wNCMProprio = PadLeft(wNCMProprio, 8, '0');
    const std::string wClassificacao = Trim(TiraTodosSinais(g->CampoTexto("BDCLASSIFICACAO")));
    std::string wNCM;
    if (wVinculado && !wClassificacao.empty()) {
      wNCM = wClassificacao;
    } else {
      // Goods keep their NCM (required of an industrial company, and of the others for the goods they
      // trade); a service (09) has none.
      int wTipoNum = -1;
      TryStrToInt(wTipo, wTipoNum);
      if (!wVinculado || wTipoNum != 9) wNCM = wNCMProprio;
    }
    const std::string wServico = g->CampoTexto("BDSERVICO");
    std::string wLST;
    if (wIni > "20141231") wLST = g->FN("BDSERVICO").IsNull() ? std::string() : PadLeft(Trim(wServico), 5, '0');
    else wLST = Trim(TiraTodosSinais(wServico));
    const Currency wAliq = g->FN("BDALIQICMS").IsNull() ? Currency() : g->FN("BDALIQICMS").AsCurrency();
    // Before 2017 the layout ends at ALIQ_ICMS.
    const arquivo::TRegistro w0200Leiaute =
        wIni >= "20170101" ? efd_icms_ipi::c0200 : efd_icms_ipi::c0200.Primeiros(efd_icms_ipi::c0200.Campos.size() - 1);
    std::vector<arquivo::TValorCampo> c{SetTiraPaip(wCodigo),
                                        GetASCIIChars(SetTiraPaip(g->CampoTexto("BDDESCPROD"))),
                                        CodigoBarras(g->CampoTexto("BDCODIGOEAN")),
                                        {},
                                        arquivo::TextoUnidade(SetTiraPaip(wUnid)),
                                        wTipo,
                                        wNCM,
                                        {},
                                        Trim(g->CampoTexto("BDGENERO")),
                                        wLST,
                                        wAliq > Currency() ? arquivo::TValorCampo(wAliq) : arquivo::TValorCampo()};
    if (wIni >= "20170101") c.emplace_back(TiraTodosSinais(g->CampoTexto("BDCLASSCEST")));
    w0200.emplace_back("0200", arquivo::Linha(w0200Leiaute, c));
    if (FValidarExportacao && FInconsistencia) ValidaREG0200(*g, wCodigo, wTitulo);
    if (!wDoRegistro) {
      // 0205: the product's description in the month before the period, when it was another.
      const int wRefAnt = DateToRef(IncMonth(FDaoPrivado->GetDataIni(), -1));
      TTextoSQL r("SELECT R.BDDESCPROD, R.BDREFPROD FROM TCADPRO_REF R WHERE R.BDCODEMP = ");
      r << FDaoPrivado->GetCodEmp() << " AND R.BDCODPROD = ";
      r.Literal(Trim(g->CampoTexto("BDCODPROD")));
      r << " AND R.BDREFPROD = " << wRefAnt;
      wReferencia->CommandText(r.Texto());
      for (wReferencia->First(); !wReferencia->Eof(); wReferencia->Next()) {
        if (wReferencia->CampoTexto("BDDESCPROD") == g->CampoTexto("BDDESCPROD")) continue;
        const int wRef = wReferencia->CampoInteiro("BDREFPROD");
        const TDateTime wIniRef = EncodeDate(wRef / 100, wRef % 100, 1);
        w0200.emplace_back("0205", arquivo::Linha(efd_icms_ipi::c0205,
                                                  {GetASCIIChars(SetTiraPaip(wReferencia->CampoTexto("BDDESCPROD"))),
                                                   wIniRef, EndOfTheMonth(wIniRef), {}}));
      }
    }
    // 0206: the product's fuel code, when it names one the fuel table knows.
    if (!wDoRegistro && !Trim(g->CampoTexto("BDREGEXP")).empty())
      w0200.emplace_back("0206", arquivo::Linha(efd_icms_ipi::c0206, {SetTiraPaip(Trim(g->CampoTexto("BDREGEXP")))}));
    if (!wDoRegistro) GetREG0210(StrToIntDef(Trim(g->CampoTexto("BDCODPROD")), 0), w0200);
    if (!wDoRegistro) GetREG0220(p->Codigo, w0200);
    if (wGera0221 && !Trim(g->CampoTexto("BDCODSAIDA")).empty()) {
      // The product's atomic items; a resale product without any is its own atomic item.
      const std::string wProd = Trim(g->CampoTexto("BDCODPROD"));
      bool wTem = false;
      for (wCorrelacoes->First(); !wCorrelacoes->Eof(); wCorrelacoes->Next()) {
        if (Trim(wCorrelacoes->CampoTexto("BDCODPROD")) != wProd) continue;
        wTem = true;
        w0200.emplace_back("0221", arquivo::Linha(efd_icms_ipi::c0221, {Copy(Trim(wCorrelacoes->CampoTexto("BDCODSAIDA")), 1, 60),
                                                                        wCorrelacoes->FN("BDQTDPROD").AsFloat()}));
      }
      if (!wTem && Trim(g->CampoTexto("BDTIPOSER")) == "00")
        w0200.emplace_back("0221", arquivo::Linha(efd_icms_ipi::c0221, {Copy(Trim(g->CampoTexto("BDCODSAIDA")), 1, 60), 1.0}));
    }
  }
  GetREG0190();
  for (const auto& [wReg, wLinha] : w0200) AddLinhaPronta(FListaBloco0, wReg, wLinha);
}

void TBloco0::GetREG0210(int prCodProd, TLinhasProduto& prLinhas) {
  // The inputs the product consumes, up to 2021 (later layouts have no 0210), of those block K named
  // (the keeper's input list): the others are not used in the period's production.
  const TListaCodigosSped& wInsumos = *FGuardaCodigos->FListaIns;
  if (prCodProd <= 0 || wInsumos.Count() == 0 || YearOf(FDaoPrivado->GetDataIni()) >= 2022) return;
  std::unique_ptr<TSQLMGR> f(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL w("SELECT INS.BDCODINSUMO, INS.BDQTDCONSUMO, INS.BDPERDA, VINC.BDCODSAIDA FROM TCADPRO_INSUMOS INS "
              "JOIN TCADPRO_VINC VINC ON (VINC.BDCODPROD = CAST(INS.BDCODINSUMO AS VARCHAR(60)) AND "
              "VINC.BDCODEMP = INS.BDCODEMP) WHERE INS.BDCODEMP = ");
  w << FDaoPrivado->GetCodEmp() << " AND INS.BDCODPROD = " << prCodProd
    << " AND VINC.BDCODTIPOSER IN (1, 2, 3, 4, 5, 6, 11) ORDER BY INS.BDORDEM, INS.BDCODINSUMO";
  f->CommandText(w.Texto());
  for (f->First(); !f->Eof(); f->Next()) {
    const std::string wSaida = Trim(f->CampoTexto("BDCODSAIDA"));
    const int wInsumo = f->CampoInteiro("BDCODINSUMO");
    const std::string wChave = wSaida.empty() ? IntToStr(wInsumo) : wSaida;
    if (wInsumos.IndexOf(wChave) < 0) continue;
    FGuardaCodigos->SetSearchPro(wInsumo, wSaida, "");
    const double wQtd = f->FN("BDQTDCONSUMO").IsNull() ? 0.0 : f->FN("BDQTDCONSUMO").AsFloat();
    const double wPerda = f->FN("BDPERDA").IsNull() ? 0.0 : f->FN("BDPERDA").AsFloat();
    prLinhas.emplace_back("0210", arquivo::Linha(efd_icms_ipi::c0210, {SetTiraPaip(Copy(wChave, 1, 60)), wQtd, wPerda}));
  }
}

void TBloco0::GetREG0220(int prCodProd, TLinhasProduto& prLinhas) {
  // Only products of which a line named a conversion factor (the keeper's "product.factor" keys).
  const TListaCodigosSped& wFatores = *FGuardaCodigos->FListaFatCon;
  bool wTem = false;
  for (int i = 0; i < wFatores.Count() && !wTem; ++i)
    wTem = static_cast<const TListaFatCon*>(wFatores.Objects(i))->CodPro == prCodProd;
  if (!wTem) return;
  const bool wCodBarra = YearOf(FDaoPrivado->GetDataIni()) > 2021;
  std::unique_ptr<TSQLMGR> f(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL w(" select FAT.BDCODEMP, fat.bdcodprod, um.bdapeunimed, fat.bdfatorconver, fat.BDCODFATCON, FAT.BDCODIGOEAN "
              "FROM TFATCONV fat LEFT OUTER JOIN tunidademedida UM ON (UM.bdcodunimed = FAT.BDCODUNIMED) "
              "where FAT.BDCODEMP = ");
  w << FDaoPrivado->GetCodEmp() << " AND FAT.BDCODPROD = " << prCodProd << " ORDER BY FAT.BDCODFATCON";
  f->CommandText(w.Texto());
  for (f->First(); !f->Eof(); f->Next()) {
    if (wFatores.IndexOf(IntToStr(prCodProd) + "." + IntToStr(f->CampoInteiro("BDCODFATCON"))) < 0) continue;
    // A factor without unit declares nothing (UNID_CONV is required; the lines under it are told in
    // the product's unit).
    const std::string wUnid = Trim(f->CampoTexto("BDAPEUNIMED"));
    if (wUnid.empty()) continue;
    FGuardaCodigos->SetSearchUM(wUnid);
    const double wFator = f->FN("BDFATORCONVER").AsFloat();
    const std::string wTexto = arquivo::TextoUnidade(SetTiraPaip(wUnid));
    prLinhas.emplace_back("0220", wCodBarra ? arquivo::Linha(efd_icms_ipi::c0220, {wTexto, wFator,
                                                                                   CodigoBarras(f->CampoTexto("BDCODIGOEAN"))})
                                            : arquivo::Linha(efd_icms_ipi::c0220.Primeiros(2), {wTexto, wFator}));
  }
}

void TBloco0::ValidaREG0200(TDAOFactory& prPro, const std::string& prCodigo, const std::string& prTitulo) {
  const std::string wP = "Cadastro de produtos - Produto único: " + Trim(prPro.CampoTexto("BDCODPROD")) +
                         ", Produto: " + prCodigo + ", Descrição: " + prPro.CampoTexto("BDDESCPROD");
  const std::string wTituloB = "Registro 0200 - Cadastro de produtos";
  const int wTipoSer = prPro.CampoInteiro("BDCODTIPOSER");
  if (prPro.CampoInteiro("BDCODUNIMED") == 0)
    FInconsistencia->Add_Informativo("Produto: " + prCodigo + " - Sem unidade de medida no seu cadastro!", prTitulo, true);
  if (Trim(TiraTodosSinais(prPro.CampoTexto("BDNCMPROD"))).empty() && FDaoPrivado->GetAtividade() == 0)
    FInconsistencia->Add_Informativo(
        "Produto: " + prCodigo +
            " - O preenchimento do campo NCM é obrigatório se o campo IND_ATIV do registro 0000 for igual a “0” (zero) "
            "(industrial ou equiparado a industrial)!",
        prTitulo, true);
  if (!prPro.FN("BDCODTIPOSER").IsNull() && wTipoSer == 9 && prPro.CampoInteiro("BDCODSER") == 0)
    FInconsistencia->Add_Informativo(wP + " - O tipo do ítem 09 sem o código do serviço informado.", wTituloB, true);
  const std::string wGenero = Trim(prPro.CampoTexto("BDGENERO"));
  if (wGenero.empty()) {
    FInconsistencia->Add_Informativo(wP + " - Código do gênero do item não informado.", wTituloB, true);
  } else if (!prPro.FN("BDCLASSIFICACAO").IsNull() && !Trim(prPro.CampoTexto("BDCLASSIFICACAO")).empty() &&
             Copy(prPro.CampoTexto("BDCLASSIFICACAO"), 1, 2) != Copy(wGenero, 1, 2)) {
    FInconsistencia->Add_Informativo(
        wP + " - Código do gênero do item não está compatível com a NCM informada no registro 0200. Este código deve "
             "corresponder aos dois primeiros dígitos da NCM informada.",
        wTituloB, true);
  }
  int wNCM = 0;
  TryStrToInt(Trim(TiraTodosSinais(prPro.CampoTexto("BDNCMPROD"))), wNCM);
  if (wNCM > 0 && wTipoSer >= 8 && wTipoSer <= 12)
    FInconsistencia->Add_Informativo(
        wP + " - O Código NCM não é obrigatório para o tipo de item declarado no Registro 0200. Fica dispensado o "
             "preenchimento do campo COD_NCM (Código da Nomenclatura Comum do Mercosul) quando o tipo de item "
             "informado no campo TP_ITEM for igual a: 07, 08, 09, 10 e/ou 99.",
        wTituloB, true);
  if (wTipoSer == 10 && prPro.CampoInteiro("BDCODGEN") != 1)
    FInconsistencia->Add_Informativo(
        wP + " - Gênero incompatível para itens cadastrado com o tipo 09 (Serviços). Se o Tipo do Item for igual a "
             "“09” (Serviços), então o campo COD_GEN (Código do gênero do item) deve ser igual a “00” (Serviço), "
             "conforme tabela 4.2.1 do Ato COTEPE/ICMS nº 09/2008.",
        wTituloB, true);
}

void TBloco0::GetREG0190() {
  // Each collected unit from the aggregate's unit registry (read once per company run).
  const TListaCodigosSped& wUnidades = *FGuardaCodigos->FListaUM;
  const std::string wTitulo = PrefixoEmpresa() + "Registro 0190 - Unidade de medida";
  for (int i = 0; i < wUnidades.Count(); ++i) {
    // The unit as every line names it; the description of the registration the keeper chose.
    const std::string wUnid = wUnidades.Strings(i);
    const auto* u = static_cast<const TListaUM*>(wUnidades.Objects(i));
    TDAOFactory* g = FDaoPrivado->LocalizaUnidade(u->UM) ? FDaoPrivado->GetDAOUNIMED() : nullptr;
    Linha(efd_icms_ipi::c0190, {SetTiraPaip(wUnid), g ? SetTiraPaip(g->CampoTexto("BDDESCUNIMED")) : std::string()});
    if (!FValidarExportacao || !FInconsistencia) continue;
    const std::string wCod = g ? g->CampoTexto("BDCODUNIMED") : std::string("0");
    const std::string wDesc = g ? Trim(g->CampoTexto("BDDESCUNIMED")) : std::string();
    if (wDesc.empty())
      FInconsistencia->Add_Informativo("Unidade de medida: " + wCod + " está sem descrição!", wTitulo, true);
    else if (wDesc == Trim(g->CampoTexto("BDAPEUNIMED")))
      FInconsistencia->Add_Informativo("Descrição da unidade de medida : " + wCod + " idêntica ao código!", wTitulo, true);
    if (wCod == "0") FInconsistencia->Add_Informativo("Unidade de medida : " + wCod + " - Sem cadastro!", wTitulo, true);
  }
}

// ---- goods, natures, texts, observations, accounts and cost centres

bool TBloco0::GetDaoBem() {
  const TListaCodigosSped& wBens = *FGuardaCodigos->FListaBem;
  if (FGuardaCodigos->GetWhereBem().empty()) return false;
  TDAOFactory* g = FDaoPrivado->NovoDAOGER();
  const std::string wModo = ModoConta(FDaoPrivado);
  const int wPlanoRef = TDAOFactory::CampoInteiro(FDaoPrivado->GetDAOEmpresa(), "BDCODPLAPADRAOREF");
  const int wRef = DateToRef(FDaoPrivado->GetDataIni());
  TTextoSQL w("SELECT TBEM.BDCODBEM, TBEM.BDTIPOBEM, TBEM.BDNOMBEM, TBEM.BDCODORIGBEM, TBEM.BDDATORIAQUIBEM, "
              "TBEM.BDCODPLAPADRAO, TBEM.BDCODTPLA, TBEM.BDDIVIDIRBEM, TBEM.BDCODCENTRO, TBEM.BDCODTPCC, "
              "TBEM.BDCODCCSPED, TBEM.BDFUNCIONALIDADE, TBEM.BDVIDAUTIL, CDL.BDCTALON, COALESCE(CDLE.BDANO, 0) AS BDANO, "
              "CDLE.BDCODTPLAREF, CDLE.BDCODPLAPADRAOREF, ");
  if (wModo == "1") w << "COALESCE(NULLIF(TRIM(CDL.BDCTALON), ''), CDL.BDCTALON)";
  else if (wModo == "2") w << "COALESCE(CDL.BDAPELIDO, '')";
  else if (wModo == "3") w << "COALESCE(CDLEP.BDCTALON, '0')";
  else w << "COALESCE(CAST(CDL.BDCODTPLA AS VARCHAR(60)), CDL.BDCTALON)";
  w << " AS BDEXPCTA FROM (SELECT * FROM VW_EMPRESAS_TBEM B WHERE B.BDCODEMP = " << FDaoPrivado->GetCodEmp()
    << " AND B.BDCODBEM IN (";
  for (int i = 0; i < wBens.Count(); ++i) {
    if (i > 0) w << ", ";
    w << static_cast<const TListaBem*>(wBens.Objects(i))->Codigo;
  }
  w << ")) TBEM LEFT OUTER JOIN PLANOS_TPLA CDL ON (TBEM.BDCODPLAPADRAO = CDL.BDCODPLAPADRAO AND "
       "TBEM.BDCODTPLA = CDL.BDCODTPLA) "
       "LEFT OUTER JOIN PLANOS_TPLA_ECF CDLE ON (CDLE.BDCODPLAPADRAOREF = "
    << wPlanoRef
    << " AND CDLE.BDCODPLAPADRAO = TBEM.BDCODPLAPADRAO AND CDLE.BDCODTPLA = TBEM.BDCODTPLA AND CDLE.BDANO = "
       "(SELECT MAX(X.BDANO) FROM PLANOS_TPLA_ECF X WHERE X.BDCODPLAPADRAOREF = "
    << wPlanoRef
    << " AND X.BDCODPLAPADRAO = TBEM.BDCODPLAPADRAO AND X.BDCODTPLA = TBEM.BDCODTPLA AND X.BDANO * 100 + 1 <= "
    << wRef
    << ")) LEFT OUTER JOIN PLANOS_TPLA_ECF_PADRAO CDLEP ON (CDLE.BDCODPLAPADRAOREF = CDLEP.BDCODPLAPADRAOREF AND "
       "CDLE.BDCODTPLAREF = CDLEP.BDCODTPLAREF) ORDER BY TBEM.BDCODBEM";
  g->CommandText(w.Texto());
  // The company's cost-centre types, for the names of the goods' cost centres.
  if (!FDAOCC) FDAOCC = TSQLMGR::CreateMgr(this);
  TTextoSQL c("select * from CENTROS_TPCC where BDCODCENTRO = ");
  c << FDaoPrivado->GetCodPlanoCC();
  FDAOCC->CommandText(c.Texto());
  return true;
}

void TBloco0::GetREG0300() {
  if (!GetDaoBem()) return;
  TDAOFactory* g = FDaoPrivado->GetDAOGER();
  const bool wModoRef = ModoConta(FDaoPrivado) == "3";
  for (g->First(); !g->Eof(); g->Next()) {
    std::string wConta = Trim(g->CampoTexto("BDEXPCTA"));
    if (wModoRef && wConta == "0") wConta.clear();
    // The good's account, for 0500: the year of its ECF mapping, else the year it was acquired.
    const int wAno = g->CampoInteiro("BDANO");
    const std::string wAnoConta =
        wAno != 0 ? IntToStr(wAno)
                  : (g->FN("BDDATORIAQUIBEM").IsNull() ? std::string() : IntToStr(YearOf(g->FN("BDDATORIAQUIBEM").AsDateTime())));
    FGuardaCodigos->fGuardaCODCTA(Trim(g->CampoTexto("BDCODTPLA")), wAnoConta, Trim(g->CampoTexto("BDCODPLAPADRAO")),
                                  Trim(g->CampoTexto("BDCODTPLAREF")), Trim(g->CampoTexto("BDCODPLAPADRAOREF")),
                                  Trim(g->CampoTexto("BDCTALON")), "0300", g->CampoInteiro("BDCODBEM"), std::string());
    Linha(efd_icms_ipi::c0300, {IntToStr(g->CampoInteiro("BDCODBEM")), IntToStr(g->CampoInteiro("BDTIPOBEM") + 1),
                   SetTiraPaip(g->CampoTexto("BDNOMBEM")), Trim(g->CampoTexto("BDCODORIGBEM")), wConta,
                   NumeroParcelas(g->CampoInteiro("BDDIVIDIRBEM"))});
    if (g->CampoInteiro("BDTIPOBEM") == 0) GetREG0305(*g);
  }
}

void TBloco0::GetREG0305(TDAOFactory& prBem) {
  int wPlano = 0;
  int wCC = 0;
  std::string wNome;
  if (prBem.CampoInteiro("BDCODCENTRO") > 0 && prBem.CampoInteiro("BDCODTPCC") > 0) {
    wPlano = prBem.CampoInteiro("BDCODCENTRO");
    wCC = prBem.CampoInteiro("BDCODTPCC");
    for (FDAOCC->First(); !FDAOCC->Eof(); FDAOCC->Next())
      if (FDAOCC->CampoInteiro("BDCODTPCC") == wCC) {
        wNome = Trim(FDAOCC->CampoTexto("BDNOMCTA"));
        break;
      }
  } else {
    // The kind of area of the file: its index plus one, else the administrative area of an
    // industrial (5) or other (2) company. A negative index is written as it stands.
    if (prBem.FN("BDCODCCSPED").IsNull()) wCC = FDaoPrivado->GetAtividade() == 0 ? 5 : 2;
    else wCC = prBem.CampoInteiro("BDCODCCSPED") >= 0 ? prBem.CampoInteiro("BDCODCCSPED") + 1
                                                      : prBem.CampoInteiro("BDCODCCSPED");
    wNome = NomeAreaCC(wCC);
  }
  FGuardaCodigos->SetSearchCC(wPlano, wCC, wNome);
  Linha(efd_icms_ipi::c0305, {IntToStr(wCC), SetTiraPaip(prBem.CampoTexto("BDFUNCIONALIDADE")),
                 prBem.FN("BDVIDAUTIL").IsNull() ? std::string() : IntToStr(prBem.CampoInteiro("BDVIDAUTIL"))});
}

void TBloco0::GetREG0400() {
  if (FDaoPrivado->GetPerfil() == 2) return;
  FWhere = FGuardaCodigos->GetWhereNaturezaOperacao();
  if (Trim(FWhere).empty()) return;
  TDAOFactory* g = FDaoPrivado->NovoDAOGER();
  // The condition the keeper describes, from its codes.
  const TListaCodigosSped& wNat = *FGuardaCodigos->FListaNat;
  TTextoSQL w("select BDCODNAT, BDNOMENAT from OKA_BASE_TNATOP where BDCODNAT IN (");
  for (int i = 0; i < wNat.Count(); ++i) {
    if (i > 0) w << ", ";
    w << static_cast<const TListaNatureza*>(wNat.Objects(i))->CFOP;
  }
  w << ") order by BDCODNAT";
  g->CommandText(w.Texto());
  for (g->First(); !g->Eof(); g->Next())
    Linha(efd_icms_ipi::c0400, {IntToStr(g->CampoInteiro("BDCODNAT")), SetTiraPaip(g->CampoTexto("BDNOMENAT"))});
}

void TBloco0::GetREG0450() {
  const TListaCodigosSped& wTextos = *FGuardaCodigos->FListaInfCom;
  if (wTextos.Count() == 0) return;
  FGuardaCodigos->SetDadosTMP_OKA_BASE_TCADINFCOM();
  TDAOFactory* g = FDaoPrivado->NovoDAOGER();
  g->CommandText(" select i.* from (SELECT C.BDORDEMINFCOM, C.BDCODINFCOM, "
                 "CAST(SUBSTRING(C.BDDESCINFCOM FROM 1 FOR 255) AS VARCHAR(255)) AS BDDESCINFCOM, C.BDCODEMP, "
                 "C.BDCODTIPO FROM OKA_BASE_TCADINFCOM C INNER JOIN TMP_OKA_BASE_TCADINFCOM_EXP T ON "
                 "(T.BDORDEMINFCOM = C.BDORDEMINFCOM)) i ");
  std::map<int, std::pair<std::string, std::string>> wPorOrdem;
  for (g->First(); !g->Eof(); g->Next())
    wPorOrdem.emplace(g->CampoInteiro("BDORDEMINFCOM"),
                      std::make_pair(Trim(g->CampoTexto("BDCODINFCOM")), g->CampoTexto("BDDESCINFCOM")));
  for (int i = 0; i < wTextos.Count(); ++i) {
    const auto* t = static_cast<const TListaInfCom*>(wTextos.Objects(i));
    const auto f = wPorOrdem.find(t->Ordem);
    if (f == wPorOrdem.end()) continue;
    Linha(efd_icms_ipi::c0450, {f->second.first, SetTiraPaip(Trim(Copy(f->second.second, 1, 255)), true)});
  }
}

void TBloco0::GetREG0460() {
  if (FGuardaCodigos->FListaObs->Count() == 0) return;
  FGuardaCodigos->SetDadosTMP_OKA_BASE_TOBSERVACAO();
  TDAOFactory* g = FDaoPrivado->NovoDAOGER();
  // The observation's export code names it in the file (its code when it has none, as the block C
  // lines name it).
  g->CommandText("  select O.BDCODOBS, O.BDNOMEOBS, COALESCE(NULLIF(TRIM(O.BDCODEXP), ''), CAST(O.BDCODOBS AS "
                 "VARCHAR(60))) AS BDCODEXP from TMP_OKA_BASE_TOBSERVACAO_EXP TMP "
                 " INNER JOIN OKA_BASE_TOBSERVACAO O ON (O.bdcodobs = TMP.BDCODOBS) order by O.BDCODOBS");
  for (g->First(); !g->Eof(); g->Next())
    Linha(efd_icms_ipi::c0460, {SetTiraPaip(g->CampoTexto("BDCODEXP")), SetTiraPaip(g->CampoTexto("BDNOMEOBS"))});
}

void TBloco0::GetREG0500() {
  if (!FListaCodigosConta || FListaCodigosConta->Lista().Count() == 0) return;
  TDAOFactory* e = FDaoPrivado->GetDAOEmpresa();
  const TDateTime wIni = FDaoPrivado->GetDataIni();
  TDAOFactory* g = FDaoPrivado->NovoDAOGER();
  g->CommandText(FListaCodigosConta->GetDaoCodigosContasContab(TDAOFactory::CampoInteiro(e, "BDCODEMP"),
                                                               TDAOFactory::CampoTexto(e, "BDCNPJEMP"), DateToRef(wIni)));
  for (g->First(); !g->Eof(); g->Next())
    Linha(efd_icms_ipi::c0500, {g->FN("BDDATACADCTA").IsNull() ? wIni : g->FN("BDDATACADCTA").AsDateTime(),
                   Trim(g->CampoTexto("COD_NAT_CC")), Trim(g->CampoTexto("IND_CTA")), IntToStr(g->CampoInteiro("NIVEL")),
                   Trim(g->CampoTexto("BDCTALON")), SetTiraPaip(g->CampoTexto("NOME_CTA"))});
  FDaoPrivado->NovoDAOGER();
}

void TBloco0::GetREG0600() {
  const TListaCodigosSped& wLista = *FGuardaCodigos->FListaCC;
  const TDateTime wDataAlt = FDaoPrivado->GetDataIni();
  for (int i = 0; i < wLista.Count(); ++i) {
    const auto* c = static_cast<const TListaCC*>(wLista.Objects(i));
    Linha(efd_icms_ipi::c0600, {wDataAlt, IntToStr(c->Codigo), SetTiraPaip(c->FDesc)});
  }
}

void TBloco0::Linha(const arquivo::TRegistro& prReg, std::initializer_list<arquivo::TValorCampo> prValores) {
  AddLinha(FListaBloco0, prReg, prValores);
}

std::string TBloco0::GetVersao(TDateTime prDataIni) {
  const std::string d = FormatDateTime("yyyymmdd", prDataIni);
  struct TFaixa {
    const char* Ate;
    const char* Versao;
  };
  static const TFaixa cFaixas[] = {{"20091231", "002"}, {"20101231", "003"}, {"20111231", "004"},
                                   {"20120630", "005"}, {"20121231", "006"}, {"20131231", "007"},
                                   {"20141231", "008"}, {"20151231", "009"}, {"20161231", "010"},
                                   {"20171231", "011"}, {"20181231", "012"}, {"20191231", "013"},
                                   {"20201231", "014"}, {"20211231", "015"}, {"20221231", "016"},
                                   {"20231231", "017"}, {"20241231", "018"}};
  for (const TFaixa& f : cFaixas)
    if (d <= f.Ate) return f.Versao;
  // From 2025 on: the year of the start date minus 2006.
  return PadLeft(IntToStr(YearOf(prDataIni) - 2006), 3, '0');
}

std::string TBloco0::GetCampoEmail(const std::string& prEmail) {
  std::string w = prEmail;
  while (Length(w) > 60 && (Pos(",", w) > 0 || Pos(";", w) > 0)) {
    const char wSeparador = Pos(",", w) > 0 ? ',' : ';';
    w = w.substr(0, w.rfind(wSeparador));
  }
  if (Length(w) > 60) w = Copy(w, 1, 60);
  return w;
}

std::string TBloco0::GetCampoFone(int prDDD, const std::string& prFone) {
  const std::string wNumero = Trim(TiraTodosSinais(prFone));
  if (wNumero.empty()) return std::string();
  return PadLeft(IntToStr(prDDD), 2, '0') + TDigitosTelefone::GetFone(prFone, " ", Length(wNumero) == 9 ? 9 : 8);
}

// ---- opening and identification

void TBloco0::GetREG0000() {
  TDAOFactory* e = FDaoPrivado->GetDAOEmpresa();
  std::string wCNPJ = fRetornaCPF_CNPJ_Branco(TiraTodosSinais(TDAOFactory::CampoTexto(e, "BDCNPJEMP")));
  std::string wCPF;
  if (Length(wCNPJ) == 11) std::swap(wCNPJ, wCPF);
  const std::string wUF = TDAOFactory::CampoTexto(e, "BDSIGLAUF");
  std::string wIE = SetIEIsentaParaVazio(SemSinais(e, "BDIEEMP"));
  if (wUF == "MT") wIE = TrataIEMT(wIE);
  const int wPerfil = FDaoPrivado->GetPerfil();
  Linha(efd_icms_ipi::c0000, {GetVersao(FDaoPrivado->GetDataIni()), IntToStr(FDaoPrivado->GetFinalidade()),
                 FDaoPrivado->GetDataIni(), FDaoPrivado->GetDataFim(),
                 SetTiraPaip(Copy(TDAOFactory::CampoTexto(e, "BDNOMEMP"), 1, 60)), wCNPJ, wCPF, wUF, wIE,
                 FDaoPrivado->GetCidadeIBGE(TDAOFactory::CampoInteiro(e, "BDCODCID"), false), SemSinais(e, "BDIMEMP"),
                 SemSinais(e, "BDSUFRAMA"), wPerfil == 0 ? "A" : wPerfil == 1 ? "B" : "C",
                 IntToStr(FDaoPrivado->GetAtividade())});
}

void TBloco0::GetREG0001() {
  AddLinhaPronta(FListaBloco0, "0001", LinhaAbertura("0001", true));
  FReader = true;
}

void TBloco0::GetREG0002() {
  if (FDaoPrivado->GetAtividade() != 0 || DateToRef(FDaoPrivado->GetDataIni()) < 202001) return;
  const int wClasse = TDAOFactory::CampoInteiro(FDaoPrivado->GetDAOEmpresa(), "BDCODCLASSESTAB");
  TDAOFactory* g = FDaoPrivado->NovoDAOGER();
  TTextoSQL w("select BDCODCLASSESTAB, BDCODEXP from OKA_BASE_TTABCLASSESTAB where BDCODCLASSESTAB = ");
  w << wClasse;
  g->CommandText(w.Texto());
  const bool wAchou = !FDaoPrivado->GetDAOEmpresa()->FN("BDCODCLASSESTAB").IsNull() && !g->IsEmpty();
  if (!wAchou && !EhSegregacao(FDaoPrivado->GetContexto()) && FInconsistencia)
    FInconsistencia->Add_Informativo("Empresa: " + IntToStr(FDaoPrivado->GetCodEmp()) +
                                     " - A classificação do estabelecimento não está preenchida no cadastro de "
                                     "empresas aba \"Escrita Fiscal/Federal\"");
  Linha(efd_icms_ipi::c0002, {wAchou ? g->CampoTexto("BDCODEXP") : std::string()});
}

void TBloco0::GetREG0005() {
  TDAOFactory* e = FDaoPrivado->GetDAOEmpresa();
  std::string wFantasia = Trim(TDAOFactory::CampoTexto(e, "bdNOMFANEMP"));
  if (wFantasia.empty()) wFantasia = Trim(TDAOFactory::CampoTexto(e, "BDNOMEMP"));
  const std::string wLogradouro = TDAOFactory::CampoTexto(e, "BDLOGREMP");
  Linha(efd_icms_ipi::c0005, {SetTiraPaip(Copy(wFantasia, 1, 60)), TiraTodosSinais(TDAOFactory::CampoTexto(e, "BDCEPEMP")),
                 // The street type and street together fit the field's 60 characters.
                 Trim(Copy(Endereco(wLogradouro, TDAOFactory::CampoTexto(e, "BDENDEMP")), 1, 60)),
                 Trim(Copy(TDAOFactory::CampoTexto(e, "BDNUMEMP"), 1, 10)),
                 SetTiraPaip(Copy(TDAOFactory::CampoTexto(e, "BDCOMPLEMP"), 1, 60)),
                 SetTiraPaip(Copy(TDAOFactory::CampoTexto(e, "BDBAIEMP"), 1, 60)),
                 GetCampoFone(TDAOFactory::CampoInteiro(e, "BDDDDEMP"), TDAOFactory::CampoTexto(e, "BDFONEEMP")),
                 GetCampoFone(TDAOFactory::CampoInteiro(e, "BDDDDFAXEMP"), TDAOFactory::CampoTexto(e, "BDFAXEMP")),
                 GetCampoEmail(SetTiraPaip(TDAOFactory::CampoTexto(e, "BDEMAILEMP")))});
}

void TBloco0::GetREG0015() {
  TDAOFactory* g = FDaoPrivado->NovoDAOGER();
  TTextoSQL w("SELECT CONSUB.BDCODEMP, CONSUB.BDIECONSUB AS BDIEEMPSUB, UF.BDSIGLAUF FROM OKA_EMP_TCONSUB CONSUB"
              " left outer join TUF UF on (CONSUB.BDCODUFCONSUB = UF.BDCODUF) where CONSUB.bdcodemp = ");
  w << FDaoPrivado->GetCodEmp() << " order by CONSUB.BDCODUFCONSUB";
  g->CommandText(w.Texto());
  for (g->First(); !g->Eof(); g->Next())
    Linha(efd_icms_ipi::c0015, {g->CampoTexto("BDSIGLAUF"), SetIEIsentaParaVazio(TiraTodosSinais(g->CampoTexto("BDIEEMPSUB")))});
}

void TBloco0::GetREG0100() {
  TDAOFactory* g = FDaoPrivado->NovoDAOGER();
  TTextoSQL w("SELECT CONT.*, ESC.BDCNPJESC FROM TCONTADOR_PADRAO CONT"
              " left outer join TESCRITORIO ESC on (CONT.BDCODESC = ESC.BDCODESC) where CONT.BDCODCONT = ");
  w << TDAOFactory::CampoInteiro(FDaoPrivado->GetDAOEmpresa(), "BDCODCONTYK");
  g->CommandText(w.Texto());
  std::string wCNPJ = SemSinais(g, "BDCNPJESC");
  wCNPJ = Length(wCNPJ) == 14 ? fRetornaCPF_CNPJ_Branco(wCNPJ) : std::string();
  const int wCidade = g->CampoInteiro("BDCODCID");
  Linha(efd_icms_ipi::c0100, {SetTiraPaip(g->CampoTexto("BDNOMECONT")), fRetornaCPF_CNPJ_Branco(TiraTodosSinais(g->CampoTexto("BDCPFCONT"))),
                 TiraTodosSinais(g->CampoTexto("BDCRCCONT")), wCNPJ, TiraTodosSinais(g->CampoTexto("BDCEPCONT")),
                 Endereco(g->CampoTexto("BDLOGRCONT"), g->CampoTexto("BDENDCONT")),
                 Copy(g->CampoTexto("BDNUMEROCONT"), 1, 10), SetTiraPaip(g->CampoTexto("BDCOMPLCONT")),
                 SetTiraPaip(g->CampoTexto("BDBAIRROCONT")),
                 GetCampoFone(g->CampoInteiro("BDDDDCONT"), g->CampoTexto("BDFONECONT")),
                 GetCampoFone(g->CampoInteiro("BDDDDFAXCONT"), g->CampoTexto("BDFAXCONT")),
                 SetTiraPaip(g->CampoTexto("BDEMAILCONT")),
                 g->IsEmpty() ? std::string() : FDaoPrivado->GetCidadeIBGE(wCidade, false)});
}

void TBloco0::GetREG0990() { AddLinhaPronta(FListaBloco0, "0990", LinhaEncerramento("0990")); }

}  // namespace escrita
