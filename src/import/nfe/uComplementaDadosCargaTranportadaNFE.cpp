#include "import/nfe/uComplementaDadosCargaTranportadaNFE.h"

#include <memory>

#include "core/uClasses_YK.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uComplementaDadosCargaTranportadaNFE_ {

constexpr int cAbaNFe = 1;
constexpr int cAbaEmitente = 2;
constexpr int cAbaTransporte = 6;

// " and <column> >= start [and <column> <= end]" (the end only when given).
void Periodo(TTextoSQL& s, TTextoSQL::TTrecho prColuna, TDateTime prIni, TDateTime prFim) {
  s << " and " << prColuna << " >= ";
  s.Data(prIni);
  if (prFim.Value > 0) {
    s << " and " << prColuna << " <= ";
    s.Data(prFim);
  }
}

}  // namespace uComplementaDadosCargaTranportadaNFE_

using namespace uComplementaDadosCargaTranportadaNFE_;

TComplementaDadosOutrasInfoNFE::TComplementaDadosOutrasInfoNFE(TComponent* prOwner)
    : TCarregaDadosOutrasInfoNFEPadrao(prOwner) {
  FDAOTABDOCFIS = TSQLMGR::CreateMgr(nullptr);
  FDAOTABDOCFIS->CommandText("select * from OKA_BASE_TTABDOCFIS");
}

TComplementaDadosOutrasInfoNFE::~TComplementaDadosOutrasInfoNFE() { delete FDAOTABDOCFIS; }

std::string TComplementaDadosOutrasInfoNFE::GetSqlListaChavesNFe(int prCodEmp, TDateTime prDataInicial,
                                                                 TDateTime prDataFinal, bool prSped, bool prCarregaC113,
                                                                 bool prCarregaD162) {
  if (!prSped) return GetSqlMovSaiCarTr(prCodEmp, prDataInicial, prDataFinal);
  if (prCarregaC113) return GetSqlC113(prCodEmp, prDataInicial, prDataFinal);
  if (prCarregaD162) return GetSqlD162(prCodEmp, prDataInicial, prDataFinal);
  return " ";
}

std::string TComplementaDadosOutrasInfoNFE::GetSqlC113(int prCodEmp, TDateTime prIni, TDateTime prFim) {
  TTextoSQL s("with SAIFIL as (select BDCODEMP, BDCHAVE from OKA_EMP_TMOVSAI where BDCODEMP = ");
  s << prCodEmp;
  Periodo(s, "BDDATAEMISSAO", prIni, prFim);
  s << "), ENTFIL as (select BDCODEMP, BDCHAVE from OKA_EMP_TMOVENT where BDCODEMP = " << prCodEmp;
  Periodo(s, "BDDATAENTRADAENT", prIni, prFim);
  s << ") select r.BDCODEMP, r.BDCHAVE, r.BDCHAVENFE, r.BDORDEMDOCFREF, r.BDORDEMIC, 0 as BDMOVIMENTO "
       "from OKA_EMP_TMOVSAIDOCFREF r join SAIFIL f on f.BDCODEMP = r.BDCODEMP and f.BDCHAVE = r.BDCHAVE "
       "where substring(r.BDCHAVENFE from 28 for 2) = '55' and (r.BDSERIE is null or r.BDDTEMISSAO is null or "
       "r.BDNUMDOC is null or r.BDCODTER is null) "
       "union all select r.BDCODEMP, r.BDCHAVE, r.BDCHAVENFE, r.BDORDEMDOCFREF, r.BDORDEMIC, 1 as BDMOVIMENTO "
       "from OKA_EMP_TMOVENTDOCFREF r join ENTFIL f on f.BDCODEMP = r.BDCODEMP and f.BDCHAVE = r.BDCHAVE "
       "where substring(r.BDCHAVENFE from 28 for 2) = '55' and (r.BDSERIE is null or r.BDDTEMISSAO is null or "
       "r.BDNUMDOC is null or r.BDCODTER is null)";
  return s.Texto();
}

std::string TComplementaDadosOutrasInfoNFE::GetSqlD162(int prCodEmp, TDateTime prIni, TDateTime prFim) {
  TTextoSQL s("select d.bdcodemp, d.bdchave, d.bdchavenfe, d.bdordemcartrans, d.bdordemdocfis "
              "from OKA_EMP_TMOVSAI m join OKA_EMP_TD162DOCFIS d on d.bdcodemp = m.bdcodemp and d.bdchave = m.bdchave "
              "where m.bdcodemp = ");
  s << prCodEmp;
  Periodo(s, "m.bddataemissao", prIni, prFim);
  s << " and d.bdchavenfe is not null and d.bdchavenfe <> '' and (d.bdserie is null or d.bddtdoc is null or "
       "d.bdnrdoc is null)";
  return s.Texto();
}

std::string TComplementaDadosOutrasInfoNFE::GetSqlMovSaiCarTr(int prCodEmp, TDateTime prIni, TDateTime prFim) {
  TTextoSQL s("select c.bdcodemp, c.bdchave, c.bdchavenfe, c.bdordem "
              "from OKA_EMP_TMOVSAI m join OKA_EMP_TMOVSAICARTR c on c.bdcodemp = m.bdcodemp and c.bdchave = m.bdchave "
              "where m.bdcodemp = ");
  s << prCodEmp;
  Periodo(s, "m.bddataemissao", prIni, prFim);
  s << " and c.bdchavenfe is not null and c.bdchavenfe <> '' and (c.bdserienota is null or c.bddataemi is null or "
       "c.BDCODTER is null or c.bdnrnota is null)";
  return s.Texto();
}

int TComplementaDadosOutrasInfoNFE::CodigoModelo() {
  const std::string wModelo = Trim(Campo("Modelo", cAbaNFe));
  for (FDAOTABDOCFIS->First(); !FDAOTABDOCFIS->Eof(); FDAOTABDOCFIS->Next())
    if (Trim(FDAOTABDOCFIS->FN("BDDOCFIS").AsString()) == wModelo && !wModelo.empty())
      return FDAOTABDOCFIS->FN("BDCODDOCFIS").AsInteger();
  return 30;
}

int TComplementaDadosOutrasInfoNFE::Participante() {
  const std::string wCNPJ = SoNumeros(Campo("CNPJ", cAbaEmitente));
  if (wCNPJ.empty()) return 0;
  const Variant v = CodigoParticipanteDigitos(wCNPJ);
  return v.IsNull() ? 0 : v.AsInteger();
}

void TComplementaDadosOutrasInfoNFE::SetDadosC113() {
  TCarregaDadosOutrasInfoNFEPadrao::SetDadosC113();
  const TDadosChavesNFEOutrasInfo& k = *FDadosCargaAtual;
  TTextoSQL s = k.GetMovimento() == 1 ? TTextoSQL("update OKA_EMP_TMOVENTDOCFREF set BDCODDOCFIS = ")
                                      : TTextoSQL("update OKA_EMP_TMOVSAIDOCFREF set BDCODDOCFIS = ");
  s << CodigoModelo() << ", BDDTEMISSAO = ";
  s.Data(Pagina().GetCampoData("Data de emissão", cAbaNFe));
  if (const std::string w = Trim(Campo("Série", cAbaNFe)); !w.empty()) {
    s << ", BDSERIE = ";
    s.Literal(w);
  }
  if (!Trim(Campo("Número", cAbaNFe)).empty()) s << ", BDNUMDOC = " << CampoInteiro("Número", cAbaNFe);
  if (const std::string wEmit = TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(Campo("CNPJ", cAbaEmitente)); !wEmit.empty()) {
    if (wEmit != TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(FCNPJEmpresa))
      s << ", BDINDOPER = 0, BDINDEMIT = 1";
    else
      s << ", BDINDOPER = " << StrToIntDef(SoNumeros(Campo("Tipo da Operação", cAbaNFe)), 0) << ", BDINDEMIT = 0";
  }
  if (const int t = Participante(); t > 0) s << ", BDCODTER = " << t;
  s << " where bdcodemp = " << k.GetCodEmp() << " and bdchave = " << k.GetChave() << " and BDORDEMIC = "
    << k.GetOrdemC110() << " and BDORDEMDOCFREF = " << k.GetOrdem();
  FListaScripts.push_back(s.Texto());
}

void TComplementaDadosOutrasInfoNFE::SetDadosD162() {
  TCarregaDadosOutrasInfoNFEPadrao::SetDadosD162();
  const TDadosChavesNFEOutrasInfo& k = *FDadosCargaAtual;
  const Currency wTotal = CampoValor("Valor Total da Nota Fiscal", cAbaNFe);
  TTextoSQL s("update OKA_EMP_TD162DOCFIS set BDCODDOCFIS = ");
  s << CodigoModelo() << ", BDDTDOC = ";
  s.Data(Pagina().GetCampoData("Data de emissão", cAbaNFe));
  s << ", BDSERIE = ";
  s.Literal(Trim(Campo("Série", cAbaNFe)));
  s << ", BDNRDOC = " << CampoInteiro("Número", cAbaNFe) << ", BDVLRDOC = " << wTotal << ", BDVLRMER = " << wTotal
    << ", BDQTDVOL = " << CampoValor("Quantidade", cAbaTransporte)
    << ", BDPESOBRUTO = " << CampoValor("Peso Bruto", cAbaTransporte)
    << ", BDPESOLIQ = " << CampoValor("Peso Líquido", cAbaTransporte) << " where bdcodemp = " << k.GetCodEmp()
    << " and bdchave = " << k.GetChave() << " and bdordemcartrans = " << k.GetOrdemD160()
    << " and bdordemdocfis = " << k.GetOrdem();
  FListaScripts.push_back(s.Texto());
}

void TComplementaDadosOutrasInfoNFE::SetDadosSaiCartr() {
  TCarregaDadosOutrasInfoNFEPadrao::SetDadosSaiCartr();
  const TDadosChavesNFEOutrasInfo& k = *FDadosCargaAtual;
  const Currency wTotal = CampoValor("Valor Total da Nota Fiscal", cAbaNFe);
  TTextoSQL s("update OKA_EMP_TMOVSAICARTR set BDMODELNOTA = ");
  s << CampoInteiro("Modelo", cAbaNFe) << ", BDDATAEMI = ";
  s.Data(Pagina().GetCampoData("Data de emissão", cAbaNFe));
  s << ", BDSERIENOTA = ";
  s.Literal(Trim(Campo("Série", cAbaNFe)));
  s << ", BDNRNOTA = " << CampoInteiro("Número", cAbaNFe) << ", BDVALTOT = " << wTotal << ", BDVALMERC = " << wTotal
    << " where bdcodemp = " << k.GetCodEmp() << " and bdchave = " << k.GetChave() << " and bdordem = " << k.GetOrdem();
  FListaScripts.push_back(s.Texto());
}

void TComplementaDadosOutrasInfoNFE::InicializaVariaveis() {
  FListaScripts.clear();
  FMensagemFinal.clear();
}

void TComplementaDadosOutrasInfoNFE::Executa() {
  InicializaVariaveis();
  Execute();
  ProcessoFinalizacao();
}

void TComplementaDadosOutrasInfoNFE::ProcessoFinalizacao() { ExecutaScriptCargaTransportada(); }

std::string TComplementaDadosOutrasInfoNFE::ExecutaScriptCargaTransportada() {
  const bool wTemInconsistencias = FInconsistencias && FInconsistencias->Count() > 0;
  if (FListaScripts.empty()) {
    if (!wTemInconsistencias) {
      FMensagemFinal = cMsgSemDadosImportacao;
      DlgInfOk(FMensagemFinal);
    } else {
      FInconsistencias->Execute(true, false, false, false, "Dados complementares");
    }
    return {};
  }
  // One transaction: a failing statement leaves every row as it was.
  const std::string wErro = FDAOTABDOCFIS->Executa_Script(FListaScripts);
  if (!wErro.empty()) {
    // Told even when the list has items: the list alone would hide that nothing was written.
    FMensagemFinal = "Erro na importação dos dados complementares!\nErro: " + wErro;
    DlgWarOk(FMensagemFinal);
  } else if (!wTemInconsistencias) {
    FMensagemFinal = "Importação dos dados complementares finalizado!";
    DlgInfOk(FMensagemFinal);
  }
  if (wTemInconsistencias) FInconsistencias->Execute(true, false, false, false, "Dados complementares");
  return wErro;
}

}  // namespace escrita
