#include "export/iss/uExportacaoSimplISS.h"

#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacaoSimplISS_ {
const char* const cNomeSimplISS = "SIMPLISS";
}  // namespace uExportacaoSimplISS_
using namespace uExportacaoSimplISS_;

TExportacaoSimplISSMGR* TExportacaoSimplISSMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoSimplISSMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "");
}

std::string TExportacaoSimplISSMGR::FormataValor(const std::string& prTexto) {
  std::string w = StringReplace(Trim(prTexto), ",", ".", {rfReplaceAll});
  if (w.empty()) w = "0";
  if (w.find('.') == std::string::npos) w += ".00";
  return w;
}

std::string TExportacaoSimplISSMGR::GetTipoCNPJ_CPF(const std::string& prDocumento) {
  const std::string d = TString_KVT::GetTiraTodosSinais(prDocumento);
  if (!TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(d)) return "3";
  return d.size() == 14 ? "2" : d.size() == 11 ? "1" : "3";
}

std::string TExportacaoSimplISSMGR::Campo(const char* prColuna, bool prRemoveSinais) {
  const std::string w = FN(prColuna).AsString();
  return Trim(prRemoveSinais ? TString_KVT::GetTiraTodosSinais(w) : w);
}

// The column's decimal text without the zeros a NUMERIC keeps after its digits (99.5000 -> 99.5).
std::string TExportacaoSimplISSMGR::Valor(const char* prColuna) {
  if (FN(prColuna).IsNull()) return FormataValor("");
  std::string w = FN(prColuna).AsCurrency().ToString('.');
  if (w.find('.') != std::string::npos) {
    while (w.back() == '0') w.pop_back();
    if (w.back() == '.') w.pop_back();
  }
  return FormataValor(w);
}

std::string TExportacaoSimplISSMGR::MontaSql() {
  std::vector<std::string> w;
  w.push_back("select EMP.BDCODEMP, EMP.BDIMEMP, EMP.BDCNPJEMP, CID.BDCODIBGE, UF.BDSIGLAUF, TER.BDIMTER BDIMEMPTER, "
              "TER.BDCGCTER BDCNPJEMPTER, TER.BDNOMETER BDNOMEMPTER, TER.BDENDTER BDENDEMPTER, TER.BDNUMTER BDNUMEMPTER, "
              "TER.BDCOMPTER BDCOMPLEMPTER, TER.BDBAITER BDBAIEMPTER, TER.BDCEPTER BDCEPEMPTER, TER.BDFONETER BDFONEEMPTER, "
              "TER.BDEMAILTER BDEMAILEMPTER, CIDTER.BDCODIBGE BDCODIBGETER, UFTER.BDSIGLAUF BDSIGLAUFTER, SER.BDCHAVE, "
              "SER.BDNUMDOCINI, SER.BDDATAEMISSAO, SER.BDSERIE, SER.BDTIPLAN, SER.BDDATACANC, ISS.BDORDEMREGESP, "
              "RETSER.BDISSRET, RETSER.BDVLRPIS, RETSER.BDVLRCOFINS, RETSER.BDVLRIR, RETSER.BDVLRCSOCIAL, "
              "SERITENS.BDVLRCONTAB, SERITENS.BDBCISSSER, SERITENS.BDALIQREDISSSER, SERITENS.BDVLRISSSER, "
              "SERITENS.BDOBSERVACAO, SERITENS.BDACREDEDUIRSER, SERITENS.BDORDEM, NAT.BDCODNATOPSER, ATV.BDCODMUNATVM, "
              "TPNF.BDTIPONF from (");
  GetSubSelectMovSer(w, FEmpAtu, IntToStr(GetTipoLancIndex()), "", "", false, false, false);
  w.push_back(") SER join TEMPRESAS EMP on EMP.BDCODEMP = SER.BDCODEMP "
              "left join TCIDADE CID on CID.BDCODCID = EMP.BDCODCID left join TUF UF on UF.BDCODUF = CID.BDCODUF "
              "left join VW_TTERCEIRO TER on TER.BDCODTER = SER.BDCODTER "
              "left join TCIDADE CIDTER on CIDTER.BDCODCID = TER.BDCODCID left join TUF UFTER on UFTER.BDCODUF = CIDTER.BDCODUF "
              "left join OKA_EMP_TMOVSERITENS SERITENS on SERITENS.BDCODEMP = SER.BDCODEMP and SERITENS.BDCHAVE = SER.BDCHAVE "
              "left join OKA_BASE_TNATOPSER NAT on NAT.BDORDEMNATOPSER = SERITENS.BDORDEMNATOPSER "
              "left join OKA_EMP_TMOVSERISS ISS on ISS.BDCODEMP = SER.BDCODEMP and ISS.BDCHAVE = SER.BDCHAVE "
              "left join OKA_EMP_TMOVSERRET RETSER on RETSER.BDCODEMP = SER.BDCODEMP and RETSER.BDCHAVE = SER.BDCHAVE "
              "left join TATVMUNICIPAL ATV on ATV.BDCODATVM = SERITENS.BDCODATVM "
              "left join OKA_BASE_TTABTPNF TPNF on TPNF.BDCODTPNF = SER.BDCODTPNF ");
  // Only the participants of Blumenau are left out: an entry whose participant has no city stays.
  if (FNaoExpParticipantesBlumenau)
    w.push_back(" where not (coalesce(upper(CIDTER.BDNOMCID), '') = 'BLUMENAU' and coalesce(CIDTER.BDCODUF, 0) = 24) ");
  w.push_back(" order by 1, SER.BDTIPLAN, SER.BDDATAEMISSAO, SER.BDCHAVE, SERITENS.BDORDEM");
  std::string t;
  for (const std::string& l : w) t += l + "\n";
  return t;
}

void TExportacaoSimplISSMGR::PreencheArquivo() {
  int wEmp = -1, wTipo = -1;
  for (First(); !Eof(); Next()) {
    const int e = FN("BDCODEMP").AsInteger(), t = FN("BDTIPLAN").AsInteger();
    if (e != wEmp || t != wTipo) {
      wEmp = e;
      wTipo = t;
      GetArquivoExp().Add("1|" + Campo("BDCNPJEMP") + "|" + Campo("BDIMEMP") + "|" + (t == 0 ? "P" : "A") + "|" +
                          Campo("BDCODIBGE") + "|");
    }
    const std::string wRegEsp = Campo("BDORDEMREGESP");
    std::string wStatus = Campo("BDTIPONF");
    if (wStatus.empty()) wStatus = FN("BDDATACANC").IsNull() ? "1" : "2";
    std::string wAtividade = Trim(FN("BDCODMUNATVM").AsString());
    if (Campo("BDCODIBGE") == "4202404") {
      const size_t p = wAtividade.find_first_not_of('0');
      wAtividade = p == std::string::npos ? std::string() : wAtividade.substr(p);
    }
    const std::string wRetido = Valor("BDISSRET");
    Currency wFederais;
    for (const char* c : {"BDVLRPIS", "BDVLRCOFINS", "BDVLRIR", "BDVLRCSOCIAL"}) wFederais += Currency::Parse(Valor(c));
    std::string wFed = wFederais.ToString('.');
    if (wFed.find('.') != std::string::npos) {
      while (wFed.back() == '0') wFed.pop_back();
      if (wFed.back() == '.') wFed.pop_back();
    }
    const bool wFora = Campo("BDCODNATOPSER") == "2";
    const std::string wData = FN("BDDATAEMISSAO").IsNull() ? std::string() : FormatDateTime("yyyy-mm-dd", FN("BDDATAEMISSAO").AsDateTime());
    const std::vector<std::string> f = {
        Campo("BDNUMDOCINI"), Campo("BDSERIE"), "1", wData, Campo("BDCODNATOPSER"), wRegEsp,
        (wRegEsp == "3" || wRegEsp == "5" || wRegEsp == "6" || wRegEsp == "8") ? "1" : "2", wStatus, Campo("BDOBSERVACAO"),
        wAtividade, Valor("BDVLRCONTAB"), Valor("BDACREDEDUIRSER"), Currency::Parse(wRetido) > Currency() ? "1" : "2",
        Valor("BDVLRISSSER"), wRetido, FormataValor(wFed), Valor("BDBCISSSER"), Valor("BDALIQREDISSSER"),
        GetTipoCNPJ_CPF(FN("BDCNPJEMPTER").AsString()), Campo("BDCNPJEMPTER"), Campo("BDIMEMPTER"), Campo("BDNOMEMPTER"),
        Campo("BDENDEMPTER"), Campo("BDNUMEMPTER"), Campo("BDCOMPLEMPTER"), Campo("BDBAIEMPTER"), Campo("BDSIGLAUFTER"),
        Campo("BDCEPEMPTER"), Campo("BDCODIBGETER"), Campo("BDFONEEMPTER"), Campo("BDEMAILEMPTER", false),
        wFora ? Campo("BDCODIBGETER") : Campo("BDCODIBGE"), wFora ? Campo("BDSIGLAUFTER") : Campo("BDSIGLAUF")};
    std::string l = "2|";
    for (const std::string& c : f) l += c + "|";
    GetArquivoExp().Add(l);
  }
}

void TExportacaoSimplISSMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  FNaoExpParticipantesBlumenau = GetCheckMarcado(prObj.FckNaoExpParticipantesBlumenau);
  // A month without items gets no file and no message.
  LoopPadrao(cNomeSimplISS, [this] {
    SetExpRegistro(true);
    CommandText(MontaSql());
    First();
    if (!IsEmpty()) PreencheArquivo();
    if (GetArquivoExp().Count() == 0) return false;
    return true;
  });
}

}  // namespace escrita
