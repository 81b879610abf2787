// Block 0 of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBloco0.h"

#include <map>

#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/EmpresasMGR.h"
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
  Passo(" Reg:0990");
  GetREG0990();
}

// ---- registries named by the other blocks

void TBloco0::GetREG0150() {
  const TListaCodigosSped& wLista = *FGuardaCodigos->FListaCliFor;
  TDAOFactory* g = FDaoPrivado->NovoDAOGER();
  for (int i = 0; i < wLista.Count(); ++i) {
    const auto* p = static_cast<const TListaParticipante*>(wLista.Objects(i));
    TTextoSQL w("SELECT T.*, UF.BDSIGLAUF, TerEmp.BDCODIGOARQUIVO FROM TTERCEIRO T LEFT JOIN TCIDADE C ON "
                "C.BDCODCID = T.BDCODCID LEFT JOIN TUF UF ON UF.BDCODUF = C.BDCODUF");
    w << TTERCEIRO_EMPMGR::getSQLParticipanteEmp(FDaoPrivado->GetCodEmp(), DateToRef(FDaoPrivado->GetDataIni()), "T");
    w << " WHERE T.BDCODTER = " << p->Codigo;
    g->CommandText(w.Texto());
    if (g->IsEmpty()) continue;
    const bool wExterior = g->CampoTexto("BDSIGLAUF") == "EX";
    std::string wCNPJ = fRetornaCPF_CNPJ_Branco(TiraTodosSinais(g->CampoTexto("BDCGCTER")));
    std::string wCPF;
    if (Length(wCNPJ) == 11) std::swap(wCNPJ, wCPF);
    // The code of the file's participant-code mode, as the registers that name the participant.
    std::string wCodigo = getCodParticipanteExp(*g, "BDCGCTER", "BDIETER");
    if (p->Cidade != 0) wCodigo += "-" + FDaoPrivado->GetCidadeIBGE(p->Cidade, false);
    Linha("0150", {wCodigo, Copy(SetTiraPaip(g->CampoTexto("BDNOMETER")), 1, 100), wExterior ? "9999999" : "1058",
                   wExterior ? std::string() : wCNPJ, wExterior ? std::string() : wCPF,
                   SetIEIsentaParaVazio(TiraTodosSinais(g->CampoTexto("BDIETER"))),
                   wExterior ? std::string() : FDaoPrivado->GetCidadeIBGE(g->CampoInteiro("BDCODCID"), false), "",
                   Copy(Endereco(g->CampoTexto("BDLOGRTER"), g->CampoTexto("BDENDTER")), 1, 60),
                   Copy(SetTiraPaip(g->CampoTexto("BDNUMTER")), 1, 10), Copy(SetTiraPaip(g->CampoTexto("BDCOMPTER")), 1, 60),
                   Copy(SetTiraPaip(g->CampoTexto("BDBAITER")), 1, 60)});
  }
}

void TBloco0::GetREG0190_0200() {
  // Every product's line first, then the units they and the other blocks name (0190 before 0200).
  const TListaCodigosSped& wLista = *FGuardaCodigos->FListaPro;
  TDAOFactory* g = FDaoPrivado->NovoDAOGER();
  std::vector<std::vector<std::string>> wProdutos;
  std::map<std::string, std::string> wUnidades;  // abbreviation -> description
  for (int i = 0; i < FGuardaCodigos->FListaUM->Count(); ++i) wUnidades.emplace(FGuardaCodigos->FListaUM->Strings(i), "");
  const bool wCEST = FDaoPrivado->GetDataIni() >= EncodeDate(2017, 1, 1);
  for (int i = 0; i < wLista.Count(); ++i) {
    const auto* p = static_cast<const TListaPro*>(wLista.Objects(i));
    TTextoSQL w("SELECT V.*, U.BDAPEUNIMED, U.BDDESCUNIMED FROM TCADPRO_VINC V LEFT JOIN TUNIDADEMEDIDA U ON "
                "U.BDCODUNIMED = V.BDCODUNIMED WHERE V.BDCODEMP = ");
    w << FDaoPrivado->GetCodEmp() << " AND V.BDCODPROD = ";
    w.Literal(IntToStr(p->Codigo));
    g->CommandText(w.Texto());
    std::string wUnid = Trim(g->CampoTexto("BDAPEUNIMED"));
    std::string wDescUnid = SetTiraPaip(g->CampoTexto("BDDESCUNIMED"));
    if (wUnid.empty()) {
      wUnid = "UN";
      wDescUnid = "Unidade";
    }
    auto [wPos, wNova] = wUnidades.emplace(wUnid, wDescUnid);
    if (!wNova && wPos->second.empty()) wPos->second = wDescUnid;
    const std::string wNCM = TiraTodosSinais(g->CampoTexto("BDNCMPROD"));
    std::string wEAN = Trim(g->CampoTexto("BDCODIGOEAN"));
    if (wEAN.empty() || TiraTodosSinais(wEAN) != wEAN || wEAN.find_first_not_of("0123456789") != std::string::npos)
      wEAN.clear();
    std::vector<std::string> wCampos{wLista.Strings(i),
                                     SetTiraPaip(g->CampoTexto("BDDESCPROD")),
                                     wEAN,
                                     "",
                                     wUnid,
                                     p->IsProdutoSer == "1" ? "09" : "00",
                                     wNCM,
                                     Trim(g->CampoTexto("BDCODEX")) == "0" ? std::string() : Trim(g->CampoTexto("BDCODEX")),
                                     Copy(wNCM, 1, 2),
                                     "",
                                     ""};
    if (wCEST) wCampos.push_back(TiraTodosSinais(g->CampoTexto("BDCODCEST")));
    wProdutos.push_back(std::move(wCampos));
  }
  for (const auto& [wUnid, wDesc] : wUnidades)
    Linha("0190", {SetTiraPaip(wUnid), wDesc.empty() ? SetTiraPaip(wUnid) : wDesc});
  for (const auto& c : wProdutos) Linha("0200", c);
}

void TBloco0::Linha(const char* prReg, const std::vector<std::string>& prCampos) {
  std::string w = std::string("|") + prReg + "|";
  for (const std::string& c : prCampos) w += c + "|";
  AddLinha(FListaBloco0, w);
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
  Linha("0000", {GetVersao(FDaoPrivado->GetDataIni()), IntToStr(FDaoPrivado->GetFinalidade()),
                 FormatDateTime("ddmmyyyy", FDaoPrivado->GetDataIni()), FormatDateTime("ddmmyyyy", FDaoPrivado->GetDataFim()),
                 SetTiraPaip(Copy(TDAOFactory::CampoTexto(e, "BDNOMEMP"), 1, 60)), wCNPJ, wCPF, wUF, wIE,
                 FDaoPrivado->GetCidadeIBGE(TDAOFactory::CampoInteiro(e, "BDCODCID"), false), SemSinais(e, "BDIMEMP"),
                 SemSinais(e, "BDSUFRAMA"), wPerfil == 0 ? "A" : wPerfil == 1 ? "B" : "C",
                 IntToStr(FDaoPrivado->GetAtividade())});
}

void TBloco0::GetREG0001() {
  AddLinha(FListaBloco0, "|0001|0|");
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
  Linha("0002", {wAchou ? g->CampoTexto("BDCODEXP") : std::string()});
}

void TBloco0::GetREG0005() {
  TDAOFactory* e = FDaoPrivado->GetDAOEmpresa();
  std::string wFantasia = Trim(TDAOFactory::CampoTexto(e, "bdNOMFANEMP"));
  if (wFantasia.empty()) wFantasia = Trim(TDAOFactory::CampoTexto(e, "BDNOMEMP"));
  const std::string wLogradouro = TDAOFactory::CampoTexto(e, "BDLOGREMP");
  Linha("0005", {SetTiraPaip(Copy(wFantasia, 1, 60)), TiraTodosSinais(TDAOFactory::CampoTexto(e, "BDCEPEMP")),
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
    Linha("0015", {g->CampoTexto("BDSIGLAUF"), SetIEIsentaParaVazio(TiraTodosSinais(g->CampoTexto("BDIEEMPSUB")))});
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
  Linha("0100", {SetTiraPaip(g->CampoTexto("BDNOMECONT")), fRetornaCPF_CNPJ_Branco(TiraTodosSinais(g->CampoTexto("BDCPFCONT"))),
                 TiraTodosSinais(g->CampoTexto("BDCRCCONT")), wCNPJ, TiraTodosSinais(g->CampoTexto("BDCEPCONT")),
                 Endereco(g->CampoTexto("BDLOGRCONT"), g->CampoTexto("BDENDCONT")),
                 Copy(g->CampoTexto("BDNUMEROCONT"), 1, 10), SetTiraPaip(g->CampoTexto("BDCOMPLCONT")),
                 SetTiraPaip(g->CampoTexto("BDBAIRROCONT")),
                 GetCampoFone(g->CampoInteiro("BDDDDCONT"), g->CampoTexto("BDFONECONT")),
                 GetCampoFone(g->CampoInteiro("BDDDDFAXCONT"), g->CampoTexto("BDFAXCONT")),
                 SetTiraPaip(g->CampoTexto("BDEMAILCONT")),
                 g->IsEmpty() ? std::string() : FDaoPrivado->GetCidadeIBGE(wCidade, false)});
}

void TBloco0::GetREG0990() { AddLinha(FListaBloco0, LinhaEncerramento("0990", FListaBloco0.Count() + 1)); }

}  // namespace escrita
