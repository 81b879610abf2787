// Payments of other-document entries to self-employed workers: the payroll service row and the link
// row that pair an entry with its payroll service, queued with a save or staged with an import.

#include <cctype>
#include <memory>

#include "entries/headers/uLancamentoServicoTercDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uF100Folha {

// The participant data the payroll posting reads.
struct TParticipante {
  bool Achou = false;
  int Codigo = 0;
  std::string CGC;
  int Enquadramento = 0;
  int Cidade = 0;
};

// Letters and digits of a CNPJ/CPF, without punctuation.
std::string SemPontuacao(const std::string& prTexto) {
  std::string w;
  for (unsigned char c : prTexto)
    if (std::isalnum(c)) w += static_cast<char>(c);
  return w;
}

TParticipante Le(TConexaoBanco& prCon, const TTextoSQL& prOnde) {
  TTextoSQL w("select first 1 BDCODTER, BDCGCTER, BDENQSIMPLESFEDTER, BDCODCID from TTERCEIRO where ");
  w << prOnde;
  TParticipante p;
  const auto wLinhas = prCon.ConsultaSQL(w.Texto());
  if (wLinhas.empty()) return p;
  const auto& r = wLinhas[0];
  p.Achou = true;
  p.Codigo = static_cast<int>(r[0].AsInt64Def());
  p.CGC = r[1].AsStringDef();
  p.Enquadramento = static_cast<int>(r[2].AsInt64Def());
  p.Cidade = static_cast<int>(r[3].AsInt64Def());
  return p;
}

TParticipante PorCodigo(TConexaoBanco& prCon, int prCodigo) {
  TTextoSQL w("BDCODTER = ");
  w << prCodigo;
  return Le(prCon, w);
}

// By the file's CNPJ/CPF, compared without punctuation on both sides.
TParticipante PorCNPJ(TConexaoBanco& prCon, const std::string& prCNPJ) {
  const std::string wDigitos = SemPontuacao(Trim(prCNPJ));
  if (wDigitos.empty()) return {};
  TTextoSQL w("replace(replace(replace(replace(BDCGCTER, '.', ''), '/', ''), '-', ''), ' ', '') = ");
  w.Literal(wDigitos);
  return Le(prCon, w);
}

bool Qualifica(const TParticipante& p) {
  if (!p.Achou) return false;
  const std::string w = SemPontuacao(p.CGC);
  return (w.size() == 14 && p.Enquadramento == 3) || w.size() == 11;
}

// A text column of the current row, trimmed ("" when missing or null).
std::string Texto(TDAOFactory& prDAO, const char* prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return f && !f->IsNull() ? Trim(f->AsString()) : std::string();
}

bool Verdadeiro(TDAOFactory& prDAO, const char* prCampo) {
  return SameText(Texto(prDAO, prCampo), "TRUE");
}

// A date as 'mm-dd-yyyy'.
void DataSQL(TTextoSQL& prSQL, TDateTime prData) { prSQL.Literal(FormatDateTime("mm-dd-yyyy", prData)); }

// A value with two decimals and a full stop, no thousands separator (1234.50).
void Valor2(TTextoSQL& prSQL, Currency prValor) {
  const std::string w = prValor.ToFixed(2, '.');
  const size_t p = w.find('.');
  const std::string wInteira = w.substr(0, p);
  const std::string wFracao = p == std::string::npos ? std::string("00") : w.substr(p + 1);
  if (!wInteira.empty() && wInteira[0] == '-') prSQL << "-";
  prSQL << StrToInt64Def(wInteira[0] == '-' ? wInteira.substr(1) : wInteira, 0) << ".";
  const int64_t f = StrToInt64Def(wFracao, 0);
  if (f < 10) prSQL << "0";
  prSQL << f;
}

}  // namespace uF100Folha

bool TOKA_EMP_TMOVDEMAISDOC_F100MGR::fTercCNPJMEI(bool prIntegracao) {
  using namespace uF100Folha;
  if (prIntegracao) {
    const int wCodigo = GetCODTER();
    if (wCodigo > 0) return Qualifica(PorCodigo(Conexao(), wCodigo));
    return Qualifica(PorCNPJ(Conexao(), Texto(*this, "BDCNPJ")));
  }
  if (!FEditTer) return false;
  const int wCodigo = FEditTer->GetCodigo();
  return wCodigo > 0 && Qualifica(PorCodigo(Conexao(), wCodigo));
}

bool TOKA_EMP_TMOVDEMAISDOC_F100MGR::LancaRPA() {
  return GetIND_OPER() == 1 && uF100Folha::Verdadeiro(*this, "BDAUTONOMO") && fTercCNPJMEI(true);
}

bool TOKA_EMP_TMOVDEMAISDOC_F100MGR::ContabilizadoPelaFolha() {
  if (GetIND_OPER() != 1) return false;
  if (FTypePost != tpIntegracao && FTrabalho.CONTABAUTOFOLHA && fTercCNPJMEI(false)) return true;
  return uF100Folha::Verdadeiro(*this, "BDCONTABAUTOFOLHA") && fTercCNPJMEI(true);
}

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::LancAutoFolha() {
  using namespace uF100Folha;
  TContabilizacaoMGR* wContab = GetContabilizacao();
  const int wEmpresa = GetCODEMP();
  const int wChave = GetCHAVE();
  const int wTer = GetCODTER();
  if (!wContab || wEmpresa == 0 || wChave == 0 || wTer == 0) return;
  std::vector<std::string> wScript;
  // The pairing of the entry with this participant, when there is one.
  TTextoSQL wPar(" SELECT BDCHAVERH FROM TOL_OKA_EMP_TF100AUTOFOLHA WHERE BDCODEMP   = ");
  wPar << wEmpresa << " AND BDCHAVEYK  = " << wChave << " AND BDCODTERRH = " << wTer;
  int wChaveRH = static_cast<int>(Conexao().ValorSQL(wPar.Texto()).AsInt64Def());
  if (wChaveRH < 1) {
    // A pairing with another participant goes; this one gets a service key of its own.
    TTextoSQL d("DELETE FROM TOL_OKA_EMP_TF100AUTOFOLHA WHERE BDCODEMP = ");
    d << wEmpresa << " AND BDCHAVEYK = " << wChave;
    wScript.push_back(d.Texto());
    std::unique_ptr<TTOL_OKA_EMP_TF100AUTOFOLHAMGR> wLink(TTOL_OKA_EMP_TF100AUTOFOLHAMGR::CreateMgr(nullptr, false));
    wLink->SetConexao(&Conexao());
    wChaveRH = wLink->GetChaveRH(wEmpresa, wTer, 1);
  }
  const TParticipante wPart = FEditTer && FEditTer->GetCodigo() > 0 ? PorCodigo(Conexao(), FEditTer->GetCodigo())
                                                                    : TParticipante();
  const TDateTime wOper = GetDT_OPER();
  const TDateTime wPgto = GetDATAPGTO().IsEmpty() ? wOper : GetDATAPGTO();
  TTextoSQL s(" UPDATE OR INSERT INTO HDW_BASE_TSERVTERC "
              " (BDCODTER, BDNRDOC, BDDATASERV, BDHORASERV, BDDATAPAGSERV, BDVALORSERV, BDCODCID, BDCODEMP, "
              "BDCODSERV, BDCODTIPO) "
              " VALUES( ");
  s << wTer << ",";
  // The document number as a number; a number not above 0 is NULL, a text that is no number is kept
  // as text.
  const std::string wNum = Trim(GetNUMDOC());
  const int64_t wNumero = StrToInt64Def(wNum, 0);
  if (wNumero > 0)
    s << wNumero;
  else if (!wNum.empty() && StrToInt64Def(wNum, -1) == -1 && wNum != "-1")
    s.Literal(wNum);
  else
    s << "NULL";
  s << ",";
  DataSQL(s, wOper);
  s << ",'08:00:00',";
  DataSQL(s, wPgto);
  s << ",";
  Valor2(s, GetVL_OPER());
  if (wPart.Cidade >= 1)
    s << "," << wPart.Cidade;
  else
    s << ", NULL ";
  s << "," << wEmpresa << "," << wChaveRH << "," << 100 << ") MATCHING (BDCODTER, BDCODEMP, BDCODSERV);";
  wScript.push_back(s.Texto());
  TTextoSQL l(" UPDATE OR INSERT INTO TOL_OKA_EMP_TF100AUTOFOLHA (BDCODEMP, BDCHAVEYK, BDCODTERRH, BDCHAVERH) VALUES (");
  l << wEmpresa << "," << wChave << "," << wTer << "," << wChaveRH << ");";
  wScript.push_back(l.Texto());
  for (const std::string& w : wScript) wContab->AddInsert_Adicional(w);
}

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::DeleteAutoFolha() {
  TContabilizacaoMGR* wContab = GetContabilizacao();
  const int wEmpresa = GetCODEMP();
  const int wChave = GetCHAVE();
  const int wTer = GetCODTER();
  if (!wContab || wEmpresa == 0 || wChave == 0 || wTer == 0) return;
  TTextoSQL wPar(" SELECT BDCHAVERH FROM TOL_OKA_EMP_TF100AUTOFOLHA WHERE BDCODEMP   = ");
  wPar << wEmpresa << " AND BDCHAVEYK  = " << wChave << " AND BDCODTERRH = " << wTer;
  const int wChaveRH = static_cast<int>(Conexao().ValorSQL(wPar.Texto()).AsInt64Def());
  if (wChaveRH <= 0) return;
  TTextoSQL d("DELETE FROM TOL_OKA_EMP_TF100AUTOFOLHA WHERE BDCODEMP = ");
  d << wEmpresa << " AND BDCHAVEYK = " << wChave << " AND BDCHAVERH = " << wChaveRH << ";";
  wContab->AddInsert_Adicional(d.Texto());
}

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::GeraAutoFolhaImportacao() {
  using namespace uF100Folha;
  folha::TLancamentoServico* S = FLancamentoServicoTerc;
  TTOL_OKA_EMP_TF100AUTOFOLHAMGR* L = FTOL_OKA_EMP_TF100AUTOFOLHA;
  if (!S || !L || FTrabalho.ValidarLancamento) return;
  if (GetIND_OPER() != 1 || !Verdadeiro(*this, "BDAUTONOMO")) return;
  const TParticipante wPart =
      GetCODTER() > 0 ? PorCodigo(Conexao(), GetCODTER()) : PorCNPJ(Conexao(), Texto(*this, "BDCNPJ"));
  if (!Qualifica(wPart)) return;
  const int wEmpresa = GetCODEMP();
  const int wChave = GetCHAVE();
  const int wTer = GetCODTER() > 0 ? GetCODTER() : wPart.Codigo;
  const int wChaveRH = L->GetChaveRH(wEmpresa, wTer, 1);
  const TDateTime wOper = GetDT_OPER();
  TDateTime wPgto = wOper;
  if (TField* f = FindField("BDDATAPGTO"); f && !f->IsNull() && f->AsDateTime().Value > 0) wPgto = f->AsDateTime();
  const std::string wNum = Trim(GetNUMDOC());
  const int64_t wNumero = StrToInt64Def(wNum, 0);
  S->Append();
  S->SetTratouOnline(true);
  S->SetCODTER(wTer);
  S->SetNRDOC(wNumero > 0 ? std::to_string(wNumero) : (wNum.empty() || StrToInt64Def(wNum, -1) != -1 ? "0" : wNum));
  S->SetDATASERV(wOper);
  S->SetDATAPAGSERV(wPgto);
  S->SetHORASERV(EncodeTime(8, 0, 0, 0));
  S->SetVALORSERV(GetVL_OPER().ToDouble());
  if (wPart.Cidade > 0) S->SetCODCID(wPart.Cidade);
  S->SetCODEMP(wEmpresa);
  S->SetCODSERV(wChaveRH);
  S->SetCODTIPO(100);
  S->Post();
  L->Append();
  L->SetTratouOnline(true);
  L->SetCODEMP(wEmpresa);
  L->SetCHAVEYK(wChave);
  L->SetCODTERRH(wTer);
  L->SetCHAVERH(wChaveRH);
  L->Post();
  // The import gives the entry its final key later and finds the link by this one.
  if (FindField("BDCHAVESEQ")) {
    Edit();
    FN("BDCHAVESEQ").SetAsInteger(wChave);
    Post();
  }
}

}  // namespace escrita
