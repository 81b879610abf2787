#include "export/imobiliario/uExportacaoDAIMGR.h"

#include <filesystem>
#include <memory>

#include "platform/enlace/SalvarArquivo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uExportacaoDAIMGR_ {

// IBGE code of the city of São Paulo.
constexpr int cCodIBGESaoPaulo = 3550308;

// Filled with zeros on the left to the width (a longer value stays whole).
std::string Zeros(const std::string& prValor, int prLargura) { return PadLeft(prValor, prLargura, '0'); }

// Cut to the width, then right-aligned with spaces.
std::string Espacos(const std::string& prValor, int prLargura) {
  return PadLeft(Copy(prValor, 1, prLargura), prLargura, ' ');
}

// The amount with prDecimais decimals and no signs ("2.5" with two decimals: "250"); a missing
// value is the empty text.
std::string Digitos(const TField& prCampo, int prDecimais) {
  if (prCampo.IsNull()) return std::string();
  return TString_KVT::GetTiraTodosSinais(prCampo.AsCurrency().ToFixed(prDecimais, '.'));
}

std::string Texto(const TField& prCampo) { return prCampo.IsNull() ? std::string() : Trim(prCampo.AsString()); }

// A stored code as a number (the contract's nature is kept as text); a missing or unreadable code
// counts as 0.
int Codigo(const TField& prCampo) {
  if (prCampo.IsNull()) return 0;
  int w = 0;
  return TryStrToInt(Trim(prCampo.AsString()), w) ? w : 0;
}

}  // namespace uExportacaoDAIMGR_

using namespace uExportacaoDAIMGR_;

// ---- records

void TRegistro20::SetNUMERO_IPTU(const std::string& prValor) { FNUMERO_IPTU = Zeros(prValor, 11); }
std::string TRegistro20::Linha() const { return "20" + FNUMERO_IPTU; }

void TRegistro10::SetDATA_TRANSACAO(TDateTime prData) {
  FDATA_TRANSACAO = prData.Value > 0 ? FormatDateTime("ddmmyyyy", prData) : Zeros("", 8);
}
void TRegistro10::SetCOD_NATUREZA(int prCodigo) { FCOD_NATUREZA = IntToStr(prCodigo + 1); }
void TRegistro10::SetCOD_SITUACAO(int prCodigo) { FCOD_SITUACAO = IntToStr(prCodigo + 1); }
void TRegistro10::SetNUMERO_IPTU(const std::string& prValor) { FNUMERO_IPTU = Zeros(prValor, 11); }
void TRegistro10::SetVALOR_TRANSACAO(const std::string& prValor) { FVALOR_TRANSACAO = Zeros(prValor, 12); }
void TRegistro10::SetCEP(const std::string& prValor) { FCEP = Zeros(TString_KVT::GetTiraTodosSinais(prValor), 8); }
void TRegistro10::SetLOGRADOURO(const std::string& prValor) { FLOGRADOURO = Espacos(prValor, 100); }
void TRegistro10::SetNUMERO(const std::string& prValor) { FNUMERO = Espacos(prValor, 20); }
void TRegistro10::SetCOMPLEMENTO(const std::string& prValor) { FCOMPLEMENTO = Espacos(prValor, 50); }
void TRegistro10::SetBAIRRO(const std::string& prValor) { FBAIRRO = Espacos(prValor, 50); }
void TRegistro10::SetCOD_TIPO_IMOVEL(const std::string& prValor) { FCOD_TIPO_IMOVEL = Zeros(prValor, 2); }
void TRegistro10::SetAREA_UTIL_CONSTRUIDA(const std::string& prValor) { FAREA_UTIL_CONSTRUIDA = Zeros(prValor, 12); }
void TRegistro10::SetAREA_TOTAL_CONSTRUIDA(const std::string& prValor) { FAREA_TOTAL_CONSTRUIDA = Zeros(prValor, 12); }
void TRegistro10::SetANO_CONCLUSAO(const std::string& prValor) { FANO_CONCLUSAO = Zeros(prValor, 4); }
void TRegistro10::SetAREA_TERRENO(const std::string& prValor) { FAREA_TERRENO = Zeros(prValor, 12); }
void TRegistro10::SetQTD_VAGAS_GARAGEM(const std::string& prValor) { FQTD_VAGAS_GARAGEM = Zeros(prValor, 3); }
void TRegistro10::SetQTD_DORMITORIOS(const std::string& prValor) { FQTD_DORMITORIOS = Zeros(prValor, 3); }
void TRegistro10::SetQTD_BANHEIROS(const std::string& prValor) { FQTD_BANHEIROS = Zeros(prValor, 3); }
void TRegistro10::SetFRACIDEAL(const std::string& prValor) { FFRACIDEAL = Zeros(prValor, 5); }

std::string TRegistro10::Linha() const {
  return "10" + FDATA_TRANSACAO + FCOD_NATUREZA + FCOD_SITUACAO + FNUMERO_IPTU + FVALOR_TRANSACAO + FCEP + FLOGRADOURO +
         FNUMERO + FCOMPLEMENTO + FBAIRRO + FCOD_TIPO_IMOVEL + FAREA_UTIL_CONSTRUIDA + FAREA_TOTAL_CONSTRUIDA +
         FANO_CONCLUSAO + FAREA_TERRENO + FQTD_VAGAS_GARAGEM + FQTD_DORMITORIOS + FQTD_BANHEIROS + FFRACIDEAL;
}

void TRegistro00::SetCPF_CNPJ(const std::string& prTexto) {
  const std::string w = TString_KVT::GetTiraTodosSinais(Trim(prTexto));
  FIND_PF_PJ = Length(w) < 12 ? "1" : "2";
  FCPF_CNPJ = Zeros(w, 14);
}

void TRegistro00::SetRAZAO_SOCIAL(const std::string& prValor) { FRAZAO_SOCIAL = Espacos(prValor, 100); }

std::string TRegistro00::Linha(TDateTime prGeracao) const {
  return "00" + FIND_PF_PJ + FCPF_CNPJ + FRAZAO_SOCIAL + FMATRIZ_FILIAL + FormatDateTime("yyyy", prGeracao) +
         FormatDateTime("mm", prGeracao);
}

std::string TRegistros00::NomeArquivo() const {
  return "DAI_SP_" + Zeros(IntToStr(FCodEmp), 6) + "_" + FormatDateTime("yyyymm", FDataFim) + ".txt";
}

void TRegistros00::Linhas(TStringListWriter& prLista, TDateTime prGeracao) const {
  for (const TRegistro00& e : FItens) {
    prLista.Add(e.Linha(prGeracao));
    for (const TRegistro10& c : e.FRegistros10) {
      prLista.Add(c.Linha());
      for (const TRegistro20& i : c.FRegistros20) prLista.Add(i.Linha());
    }
  }
}

std::string TRegistros00::Exportar(const std::string& prDir, TDateTime prGeracao) const {
  const std::string wNome = (std::filesystem::path(prDir) / NomeArquivo()).string();
  TStringListWriter wLista(nullptr);
  Linhas(wLista, prGeracao);
  SalvarArquivo(&wLista, wNome, true);
  return wNome;
}

// ---- the export

TExportacaoDAIMGR::~TExportacaoDAIMGR() = default;

TExportacaoDAIMGR* TExportacaoDAIMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoDAIMGR>(prOwner, "dmKVTConsulta", "tbTCONTRATO_IMOBILIARIO", "TCONTRATO_IMOBILIARIO", 0,
                                    tpTable, "");
}

void TExportacaoDAIMGR::CarregaEmpresas(int prCodEmp, TRegistros00& prItens) {
  TTextoSQL w("SELECT BDCODEMP, BDCNPJEMP, BDNOMEMP FROM VW_EMPRESAS_REF_ATUAL WHERE BDCODEMP = ");
  w << prCodEmp;
  if (FMatrizFilial) w << " OR BDCODMATRIZ = " << prCodEmp;
  // The selected company first, then its branches by code (two runs give the same file).
  w << " GROUP BY BDCODEMP, BDCNPJEMP, BDNOMEMP ORDER BY CASE WHEN BDCODEMP = " << prCodEmp
    << " THEN 0 ELSE 1 END, BDCODEMP";
  for (const auto& l : Conexao().ConsultaSQL(w.Texto())) {
    TRegistro00& e = prItens.FItens.emplace_back();
    e.FCOD_EMP = l[0].AsString();
    e.SetCPF_CNPJ(l[1].IsNull() ? std::string() : l[1].AsString());
    e.SetRAZAO_SOCIAL(l[2].IsNull() ? std::string() : Trim(l[2].AsString()));
    e.SetMATRIZ_FILIAL(l[0].AsInteger() == prCodEmp);
  }
}

int TExportacaoDAIMGR::CarregaContratos(TRegistro00& prEmpresa, TDateTime prIni, TDateTime prFim,
                                        bool prFiltraCidade) {
  // The unit's main IPTU number: the smallest when several are marked main, so that a contract
  // is written once.
  TTextoSQL w(
      "SELECT C.BDDTCONTRATO, C.BDNATTRANS, E.BDSITUACAO, "
      "(SELECT MIN(I.BDNRIPTU) FROM OKA_EMP_TIPTUNIDIMOB I WHERE I.BDCODEMP = C.BDCODEMP AND "
      "I.BDCODEMPREENDIMENTO = C.BDCODEMPREENDIMENTO AND I.BDCODIGOUNIIMOB = C.BDCODIGOUNIIMOB AND "
      "I.BDIPTUPRINCIPAL = 'TRUE') AS BDNRIPTU, "
      "C.BDVLRCONTRATO, E.BDCEP, E.BDLOGRADOURO, E.BDENDERECO, E.BDNURMERO, E.BDCOMPLEMENTO, E.BDBAIRRO, "
      "E.BDCODTIPO, U.BDAREACONSTRUIDA, U.BDAREA, E.BDANOCONCLUSAO, E.BDAREATERRENO, U.BDQTDGARAGEM, "
      "U.BDQTDDORMITORIO, U.BDQTDBANHEIRO, U.BDFRACIDEAL, C.BDCODEMPREENDIMENTO, C.BDCODIGOUNIIMOB "
      "FROM TCONTRATO_IMOBILIARIO C "
      "LEFT JOIN OKA_EMP_TCADEMPREENDIMENTO E ON (E.BDCODEMP = C.BDCODEMP AND "
      "E.BDCODEMPREENDIMENTO = C.BDCODEMPREENDIMENTO) "
      "LEFT JOIN TCIDADE CID ON (CID.BDCODCID = E.BDCODCID) "
      "LEFT JOIN OKA_BASE_TCADUNIDIMOBILIARIA U ON (U.BDCODEMP = C.BDCODEMP AND "
      "U.BDCODEMPREENDIMENTO = C.BDCODEMPREENDIMENTO AND U.BDCODIGOUNIIMOB = C.BDCODIGOUNIIMOB) "
      "WHERE C.BDCODEMP = ");
  w << StrToInt(prEmpresa.FCOD_EMP) << " AND C.BDDTCONTRATO BETWEEN ";
  w.Data(prIni) << " AND ";
  w.Data(prFim);
  if (prFiltraCidade) w << " AND CID.BDCODIBGE = " << cCodIBGESaoPaulo;
  w << " ORDER BY C.BDDTCONTRATO, C.BDCHAVE";
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(w.Texto());
  int wQtd = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    TRegistro10& c = prEmpresa.FRegistros10.emplace_back();
    c.SetDATA_TRANSACAO(q->FN("BDDTCONTRATO").IsNull() ? TDateTime() : q->FN("BDDTCONTRATO").AsDateTime());
    c.SetCOD_NATUREZA(Codigo(q->FN("BDNATTRANS")));
    c.SetCOD_SITUACAO(Codigo(q->FN("BDSITUACAO")));
    c.SetNUMERO_IPTU(Texto(q->FN("BDNRIPTU")));
    c.SetVALOR_TRANSACAO(Digitos(q->FN("BDVLRCONTRATO"), 2));
    c.SetCEP(Texto(q->FN("BDCEP")));
    const std::string wTipo = Texto(q->FN("BDLOGRADOURO")), wRua = Texto(q->FN("BDENDERECO"));
    c.SetLOGRADOURO(q->FN("BDLOGRADOURO").IsNull() && q->FN("BDENDERECO").IsNull() ? std::string()
                                                                                     : wTipo + " " + wRua);
    c.SetNUMERO(Texto(q->FN("BDNURMERO")));
    c.SetCOMPLEMENTO(Texto(q->FN("BDCOMPLEMENTO")));
    c.SetBAIRRO(Texto(q->FN("BDBAIRRO")));
    c.SetCOD_TIPO_IMOVEL(Texto(q->FN("BDCODTIPO")));
    c.SetAREA_UTIL_CONSTRUIDA(Digitos(q->FN("BDAREACONSTRUIDA"), 2));
    c.SetAREA_TOTAL_CONSTRUIDA(Digitos(q->FN("BDAREA"), 2));
    c.SetANO_CONCLUSAO(Texto(q->FN("BDANOCONCLUSAO")));
    c.SetAREA_TERRENO(Digitos(q->FN("BDAREATERRENO"), 2));
    c.SetQTD_VAGAS_GARAGEM(Texto(q->FN("BDQTDGARAGEM")));
    c.SetQTD_DORMITORIOS(Texto(q->FN("BDQTDDORMITORIO")));
    c.SetQTD_BANHEIROS(Texto(q->FN("BDQTDBANHEIRO")));
    c.SetFRACIDEAL(Digitos(q->FN("BDFRACIDEAL"), 4));
    c.FCOD_EMPREENDIMENTO = q->FN("BDCODEMPREENDIMENTO").IsNull() ? 0 : q->FN("BDCODEMPREENDIMENTO").AsInteger();
    c.FCOD_UNIDIMOB = q->FN("BDCODIGOUNIIMOB").IsNull() ? 0 : q->FN("BDCODIGOUNIIMOB").AsInteger();
    ++wQtd;
  }
  return wQtd;
}

void TExportacaoDAIMGR::CarregaIPTU(int prCodEmp, TRegistro10& prContrato) {
  // A contract without development or unit has no further numbers.
  if (prContrato.FCOD_EMPREENDIMENTO == 0 || prContrato.FCOD_UNIDIMOB == 0) return;
  TTextoSQL w("SELECT BDNRIPTU FROM OKA_EMP_TIPTUNIDIMOB WHERE BDCODEMP = ");
  w << prCodEmp << " AND BDCODEMPREENDIMENTO = " << prContrato.FCOD_EMPREENDIMENTO
    << " AND BDCODIGOUNIIMOB = " << prContrato.FCOD_UNIDIMOB
    << " AND BDIPTUPRINCIPAL = 'FALSE' ORDER BY BDNRIPTU";
  for (const auto& l : Conexao().ConsultaSQL(w.Texto()))
    prContrato.FRegistros20.emplace_back().SetNUMERO_IPTU(Trim(l[0].AsString()));
}

void TExportacaoDAIMGR::Execute() {
  FArquivoGravado.clear();
  if (!FCodEmp || !GetDataIni() || !GetDataFim() || !FArquivo) return;
  const int wCodEmp = FCodEmp->GetCodigo();
  const TDateTime wIni = GetDataIni()->GetData(), wFim = GetDataFim()->GetData();
  const std::string wDir = Trim(FArquivo->Text());

  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr, tspDoubleProgressCancel));
  wStatus->setProcessCaption("Exportando DAI, aguarde...");
  wStatus->setPrimaryMaxProgress(100);
  wStatus->setPrimaryStatusLabel("Carregando empresa(s), aguarde...");
  wStatus->setPrimaryStatusProgress(20);
  RefAtu = YearOf(wIni) * 100 + MonthOf(wIni);
  auto wItens = std::make_unique<TRegistros00>();
  wItens->SetCodEmp(wCodEmp);
  wItens->SetDataFim(wFim);
  try {
    // Two answers kept apart: whether the selected company lies in São Paulo (else only contracts
    // of developments in São Paulo count, for every company of the run) and whether any contract
    // was found (else no file).
    TTextoSQL s("SELECT CID.BDCODIBGE FROM TEMPRESAS E JOIN TCIDADE CID ON (CID.BDCODCID = E.BDCODCID) "
                "WHERE E.BDCODEMP = ");
    s << wCodEmp;
    const auto l = Conexao().ConsultaSQL(s.Texto());
    const bool wEmpresaSP = !l.empty() && !l[0][0].IsNull() && l[0][0].AsInteger() == cCodIBGESaoPaulo;
    CarregaEmpresas(wCodEmp, *wItens);

    wStatus->setPrimaryStatusLabel("Carregando contratos, aguarde...");
    wStatus->setPrimaryStatusProgress(40);
    int wContratos = 0;
    for (TRegistro00& e : wItens->FItens) wContratos += CarregaContratos(e, wIni, wFim, !wEmpresaSP);

    wStatus->setPrimaryStatusLabel("Carregando dados de IPTU, aguarde...");
    wStatus->setPrimaryStatusProgress(60);
    for (TRegistro00& e : wItens->FItens)
      for (TRegistro10& c : e.FRegistros10) CarregaIPTU(StrToInt(e.FCOD_EMP), c);

    wStatus->setPrimaryStatusLabel("Salvando arquivo, aguarde...");
    wStatus->setPrimaryStatusProgress(80);
    if (wContratos > 0) {
      FArquivoGravado = wItens->Exportar(wDir, FDataGeracao.Value > 0 ? FDataGeracao : Date());
      wStatus->setPrimaryStatusProgress(100);
      wStatus->Finalize();
      MessageDlgKVT("Exportação concluída com sucesso!", mtInformation, {mbOK}, 0);
    } else {
      wStatus->setPrimaryStatusProgress(100);
      wStatus->Finalize();
      MessageDlgKVT("Não há dados para serem exportados!", mtInformation, {mbOK}, 0);
    }
  } catch (...) {
    wStatus->Finalize();
    throw;
  }
}

}  // namespace escrita
